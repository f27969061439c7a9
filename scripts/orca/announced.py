#!/usr/bin/env python3
"""What the window announced against what Orca said, from a transcript of orca-transcript.sh run
without -q on a program started with SKYLARK_ANNOUNCEMENTS=1 (its "announced: TEXT" lines):

    scripts/orca-transcript.sh -n KEYS -- env SKYLARK_ANNOUNCEMENTS=1 build/bin/skylark
    scripts/orca/announced.py WORK/transcript.txt

An announcement counts as spoken when a SPEECH OUTPUT line holds its text, from 1 s before it (the
program's lines are stamped when the script reads them, a little late under load) to 15 s after,
each line used once. Announcements made after the script stopped Orca are not counted. Prints the
questions (a code), results (chosen, right, wrong, let pass) and level changes announced and spoken,
then every announcement not spoken. Exit status 1 when one was not spoken.

Usage: announced.py TRANSCRIPT
"""
import re
import sys

STAMP = r"^(\d\d:\d\d:\d\d\.\d+) "
KINDS = (
    ("questions", lambda t: "Code:" in t),
    ("results", lambda t: re.search(r"\b(Chosen|Right|Wrong):|It was ", t) is not None),
    ("level changes", lambda t: "passed." in t),
)


def seconds(stamp):
    h, m, s = stamp.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def plain(text):
    return re.sub(r"\s+", " ", text).strip().rstrip(".")


def main():
    announced, said, stop = [], [], None
    for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        m = re.match(STAMP + r"HARNESS: stopping", line)
        if m and stop is None:
            stop = seconds(m.group(1))
        m = re.match(STAMP + r"PROGRAM: announced: (.*)$", line)
        if m:
            announced.append((seconds(m.group(1)), m.group(2)))
        m = re.match(STAMP + r"SPEECH OUTPUT: '(.*)'", line)
        if m:
            said.append((seconds(m.group(1)), m.group(2)))
    late = [a for a in announced if stop is not None and a[0] >= stop]
    announced = [a for a in announced if stop is None or a[0] < stop]
    used, lost = set(), []
    tally = {name: [0, 0] for name, _ in KINDS}
    for when, text in announced:
        hit = next((i for i, (at, words) in enumerate(said)
                    if i not in used and when - 1.0 <= at <= when + 15 and plain(text) in plain(words)), None)
        if hit is None:
            lost.append((when, text))
        else:
            used.add(hit)
        for name, test in KINDS:
            if test(text):
                tally[name][0] += 1
                tally[name][1] += hit is not None
    print("announced %d, spoken %d, not spoken %d (%d more after Orca was stopped, not counted)"
          % (len(announced), len(announced) - len(lost), len(lost), len(late)))
    for name, (made, spoken) in tally.items():
        print("  %-13s announced %4d, spoken %4d" % (name, made, spoken))
    for when, text in lost:
        print("  not spoken: %02d:%02d:%06.3f %s" % (when // 3600, when % 3600 // 60, when % 60, text))
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
