#!/usr/bin/env python3
"""A learner who cannot see the screen: follows Orca's debug log and answers only from what Orca
says. Hearing "Code: dah dit dah" it types the letter; hearing the code and "Choices 1: A B C, ..."
it presses the number of the choice whose letters the code spells. It stops when Orca says what
UNTIL matches (having answered a code said with it), or after SECONDS.

Usage: learner.py ORCA_DEBUG_LOG SECONDS UNTIL_REGEX KEYS_LOG
"""
import re
import subprocess
import sys
import time
from datetime import datetime

MORSE = {
    ".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F", "--.": "G", "....": "H",
    "..": "I", ".---": "J", "-.-": "K", ".-..": "L", "--": "M", "-.": "N", "---": "O", ".--.": "P",
    "--.-": "Q", ".-.": "R", "...": "S", "-": "T", "..-": "U", "...-": "V", ".--": "W", "-..-": "X",
    "-.--": "Y", "--..": "Z",
}
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'")
CODE = re.compile(r"Code: ((?:dit|dah)(?:,? (?:dit|dah))*)")
CHOICES = re.compile(r"Choices (.*?)\.")


def decode(spoken):
    letters = []
    for word in spoken.split(", "):
        letters.append(MORSE.get("".join("." if s == "dit" else "-" for s in word.split()), "?"))
    return "".join(letters)


def send(keys_log, what):
    with open(keys_log, "a") as log:
        log.write("%s LEARNER: key %s\n" % (datetime.now().strftime("%H:%M:%S.%f"), what))
    subprocess.run(["xdotool", "key", "--delay", "80", what], check=False)


def main():
    path, seconds, until, keys_log = sys.argv[1], float(sys.argv[2]), re.compile(sys.argv[3]), sys.argv[4]
    end = time.time() + seconds
    log = open(path, encoding="utf-8", errors="replace")
    log.seek(0, 2)
    while time.time() < end:
        line = log.readline()
        if not line:
            time.sleep(0.05)
            continue
        m = SPEECH.search(line)
        if not m:
            continue
        said = m.group(1)
        # A level change comes with the next question's code: answer it, then stop.
        done = until.search(said) is not None
        code = CODE.search(said)
        if not code:
            if done:
                return 0
            continue
        heard = decode(code.group(1))
        choices = CHOICES.search(said)
        if choices:
            for choice in choices.group(1).split(", "):
                number, _, letters = choice.partition(": ")
                if letters.replace(" ", "") == heard:
                    send(keys_log, number)
                    break
        elif len(heard) == 1 and heard != "?":
            send(keys_log, heard.lower())
        if done:
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
