#!/usr/bin/env bash
# The manual's generator on a README that holds each kind of Markdown the README uses: what the
# page shows of each, what it leaves out (the developers' part, pictures, comments, links into the
# source tree), that it loads nothing, and that it depends on the README's bytes alone. Then the
# manual the build made from the real README.
set -uo pipefail
manualgen=$(realpath "$1")
fixture=$(realpath "$2")
built="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0; passed=0
check() { # name, then a command that succeeds when the check holds
  local name="$1"; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $name"; failed=$((failed + 1)); fi
}

if ! "$manualgen" --title "Fixture & manual" "$fixture" "$work/page.html" 2>"$work/err"; then
  echo "FAIL: manualgen refused the fixture: $(cat "$work/err")"; echo "0 passed, 1 failed"; exit 1
fi
# One line, so that what a row expects may span the page's line breaks (a line end reads as a space).
flat=$(tr '\n' ' ' <"$work/page.html")

# what | the page holds this
shown=(
  'the title, escaped|<title>Fixture &amp; manual</title>'
  'the encoding|<meta charset="utf-8">'
  'a heading with its anchor|<h2 id="lists">Lists</h2>'
  'bold|<strong>bold</strong>'
  'emphasis|<em>emphasis</em>'
  'inline code, escaped|<code>inline &lt;code&gt; &amp; more</code>'
  'underscores inside words|and snake_case_words left alone'
  'text, escaped|3 &lt; 4 &amp; 5 &gt; 2, &lt;b&gt;not a tag&lt;/b&gt;'
  'backslash escapes|*not emphasis*'
  'UTF-8 as written|&quot;Export…&quot; as written'
  'a line break|two spaces<br> here'
  'a link to a heading of the page|<a href="#lists">heading link</a>'
  'a link to a heading left out, as text|and a link to a developer heading.</p>'
  'a list item with its continuation|<li>first item continues here</li>'
  'a web link, & escaped in its address|<a href="https://aviation.test/page?a=1&amp;b=2">a web link</a>'
  'a nested list|<ul> <li>nested item</li> </ul></li>'
  'a lazy continuation|<li>lazy item continued without indentation</li>'
  'a link into the source tree, as text|<li><p>two with a file of the repository still two</p></li>'
  'a numbered list from its first number|<ol start="7"> <li>seventh step</li> </ol>'
  'the marker inside a line, as text|<code>&lt;!-- developers --&gt;</code> inside a line does not end'
  'fenced code, escaped and not formatted|<pre><code>make run  # &lt;builds&gt; &amp; runs **not bold** [not a link](x) </code></pre>'
  'indented code|<pre><code>indented code &lt;kept&gt; </code></pre>'
  'a quote|<blockquote> <p>A quoted line lazily continued.</p> </blockquote>'
  'a table header with its alignments|<tr><th>Key</th><th style="text-align: center">Does</th><th style="text-align: right">Right</th></tr>'
  'a table row, an escaped pipe in a cell|<tr><td>Ctrl+Tab</td><td style="text-align: center">next <code>tab</code></td><td style="text-align: right">a | pipe</td></tr>'
  'an underlined heading|<h2 id="setext-heading">Setext heading</h2>'
  'a web autolink|<a href="https://aviation.test/">https://aviation.test/</a>'
  'a mail autolink|<a href="mailto:pilot@aviation.test">pilot@aviation.test</a>'
  'the rule just before the marker, then the end|<hr> </body> </html>'
)
for row in "${shown[@]}"; do
  check "shows ${row%%|*}: ${row#*|}" grep -qF -- "${row#*|}" <<<"$flat"
done

# what | the page never holds this
left_out=(
  "the developers' heading|Developer notes"
  "the developers' text|DEVELOPER-ONLY-TEXT"
  "the developers' link|developer.test"
  'a picture|<img'
  "a picture's file|splash.png"
  "a picture's alternative text in a table|pictures.png"
  'a comment|whoever edits'
  'a raw comment|<!--'
  'a link into the source tree|DEVELOPING.md'
  'a script|<script'
  'a file loaded from elsewhere| src='
  'a style sheet loaded from elsewhere|<link'
  'an import in the style|@import'
  'a resource in the style|url('
  'an empty paragraph|<p></p>'
  'an empty list item|<li></li>'
)
for row in "${left_out[@]}"; do
  check "leaves out ${row%%|*}: ${row#*|}" bash -c '! grep -qF -- "$1" "$2"' _ "${row#*|}" "$work/page.html"
done
check "one table: the table of pictures alone is left out, and so is a row of pictures" \
  test "$(grep -o '<table>' "$work/page.html" | wc -l)" -eq 1
check "no row of empty cells" bash -c '! grep -qF "<td></td><td" "$1"' _ "$work/page.html"

# The page depends on the README's bytes and the title alone: not on the README's path or name, the
# folder it is made from, the time, the time zone or the language; and a README with CRLF line ends
# gives the same page.
mkdir -p "$work/elsewhere/deeper" "$work/run"
cp "$fixture" "$work/elsewhere/deeper/OTHER-NAME.md"
(cd "$work/run" && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1 \
  "$manualgen" --title "Fixture & manual" "$work/elsewhere/deeper/OTHER-NAME.md" second.html)
check "a second run elsewhere gives the same bytes" cmp -s "$work/page.html" "$work/run/second.html"
check "the page names no path of the build" bash -c '! grep -qF -e "$1" -e "$2" "$3"' _ "$work" "$(dirname "$fixture")" \
  "$work/page.html"
sed 's/$/\r/' "$fixture" >"$work/crlf.md"
"$manualgen" --title "Fixture & manual" "$work/crlf.md" "$work/crlf.html"
check "CRLF line ends give the same page" cmp -s "$work/page.html" "$work/crlf.html"

# Only a line that is exactly the marker ends the learner's part; without one the whole file is shown.
grep -vxF -- '<!-- developers -->' "$fixture" >"$work/whole.md"
sed 's/^<!-- developers -->$/  <!-- developers -->/' "$fixture" >"$work/indented.md"
for input in whole indented; do
  "$manualgen" "$work/$input.md" "$work/$input.html"
  check "$input marker: the whole file" grep -qF 'DEVELOPER-ONLY-TEXT' "$work/$input.html"
done

# A README that cannot be read: an error, and no page.
check "an unreadable README is refused" bash -c '! "$1" "$2/missing.md" "$2/none.html" 2>/dev/null' _ "$manualgen" "$work"
check "and leaves no page" test ! -e "$work/none.html"

# The manual the build made from the real README.
check "the build made the manual" test -s "$built"
check "the built manual is a titled page" grep -qF '<title>Skylark manual</title>' "$built"
for token in '<img' '<script' ' src=' '<link' 'url(' '@import'; do
  check "the built manual loads nothing: $token" bash -c '! grep -qF -- "$1" "$2"' _ "$token" "$built"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
