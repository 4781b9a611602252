#!/usr/bin/python3
"""The markup's tokens against Python's HTML parser.

html.parser.HTMLParser reports the start tags, end tags and data of each
text of a table. Restricted to the tags the markup knows (a tag name that
begins with one of u, sup, sub, strong, p, i, font, em, br, b, tried in
that order, with no attribute unless it is "font"), with the data split into
words at white space and unknown end tags left out, that sequence must equal
the tokens GetMarkupToken reads (codes and words). Tags the markup does not
know, and known ones with attributes or written "<br/>", are drawn as text
by design: for those texts the markup's words must hold the tag's text.

usage: markup_tokens_peer.py PROBE
"""
import html.parser
import subprocess
import sys

NAMES = [("u", 8), ("sup", 7), ("sub", 6), ("strong", 1), ("p", 5), ("i", 4), ("font", 3),
         ("em", 4), ("br", 2), ("b", 1)]

SAME = [
    "<b>No warning was found.<br><br>Click Next button to continue.</b>",
    "<font color=#0000ff>Schedule 8</font> line <b>101</b> is <i>required</i>",
    "<font color=\"#FF0000\">Error:</font> amount <u>negative</u>",
    "H<sub>2</sub>O and x<sup>2</sup>",
    "<STRONG>Loud</STRONG> <em>soft</em> <U>under</U>",
    "<p>First paragraph<p>Second one<br>next",
    "<big>big</big> <pre>pre</pre> <img>i</img>",
    "plain words only, nothing more.",
    "a</span>b </div>c",
    "1 < 2 and 3 > 2",
    "   spaced    out   ",
]
AS_TEXT = [
    ("<span>as text</span>", "span"),
    ("<b class=x>attribute</b>", "b"),
    ("line<br/>break", "br"),
    ("<table>t</table>", "table"),
    ("<h1>Title</h1>", "h1"),
]


def code_of(tag):
    for name, code in NAMES:
        if tag.startswith(name):
            return code
    return 0


class Events(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.tokens = []
        self.as_text = False

    def handle_starttag(self, tag, attrs):
        code = code_of(tag)
        if code == 0 or (attrs and code != 3):
            self.as_text = True
            return
        self.tokens.append("t:%d" % code)

    def handle_startendtag(self, tag, attrs):
        self.as_text = True

    def handle_endtag(self, tag):
        code = code_of(tag)
        if code:
            self.tokens.append("t:%d" % -code)

    def handle_data(self, data):
        self.tokens.extend("w:" + word for word in data.split())


def python_tokens(text):
    parser = Events()
    parser.feed(text)
    parser.close()
    return parser.tokens, parser.as_text


def main():
    probe = sys.argv[1]
    texts = SAME + [text for text, _ in AS_TEXT]
    run = subprocess.run([probe], input="\n".join(texts) + "\n", capture_output=True,
                         encoding="cp1252", check=True)
    ours = run.stdout.split("\n")[:len(texts)]
    failures = []
    for text, line in zip(SAME, ours):
        tokens = [t for t in line.split(" ") if t and t != "t:9"]
        want, as_text = python_tokens(text)
        if as_text:
            failures.append("%r: the table's text has a tag drawn as text" % text)
        if tokens != want:
            failures.append("%r: markup %s, HTMLParser %s" % (text, tokens, want))
    for (text, tag), line in zip(AS_TEXT, ours[len(SAME):]):
        _, as_text = python_tokens(text)
        words = [t[2:] for t in line.split(" ") if t.startswith("w:")]
        drawn = any(word.lower().startswith("<" + tag) for word in words)
        print("drawn as text by design: %r -> %s" % (text, line))
        if not as_text or not drawn:
            failures.append("%r: expected the tag %s drawn as text, got %s" % (text, tag, line))
    print("%d texts compared with HTMLParser, %d drawn as text" % (len(SAME), len(AS_TEXT)))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
