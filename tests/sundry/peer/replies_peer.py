"""The readers of replies against independent readers: SOAP faults against
xmllint, the authority's HTML pages against BeautifulSoup, and the JSON
check's verdict on well-formedness against jq and Python's json.

usage: replies_peer.py SUNDRY_PROBE
"""
import json
import os
import subprocess
import sys
import tempfile

from bs4 import BeautifulSoup

from probe import Probe, peer

SOAP = """<?xml version="1.0" encoding="UTF-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">
  <soap:Body>
    <soap:Fault>
      {fault}
      <detail><code>E-{n}</code></detail>
    </soap:Fault>
  </soap:Body>
</soap:Envelope>
"""
FAULTS = [
    "<faultcode>soap:Client</faultcode><faultstring>The business number is not valid.</faultstring>",
    "<faultcode>soap:Server</faultcode>\n      <faultstring>Service unavailable,\n try later</faultstring>",
    "<faultcode>soap:Client</faultcode>",
    "<faultcode>soap:Client</faultcode><faultstring></faultstring>",
    "<faultcode>ns1:Validation</faultcode><faultstring>Numéro d’entreprise invalide</faultstring>",
    "<faultstring>No code given</faultstring>",
]

PAGE = """<!DOCTYPE html>
<html lang="en"><head><title>Reply</title></head>
<body><main class="container">
<div class="row">
<section class="col-md-6">
{english}
</section>
<section class="col-md-6" lang="fr">
<h2>Erreur</h2>
<p>Consultez <a href="https://example.org/fr">l'aide</a>.</p>
</section>
</div>
</main></body></html>
"""
ENGLISH = [
    '<h2 class="h3">Submission refused</h2>\r\n<p>Your return could not be accepted.</p>',
    '<h2>Error</h2>\r\n<p>See <a href="https://example.org/help">the help page</a></p>',
    '<p>Call us\r\n at <a class="tel" href="tel:18005551234"> 1-800-555-1234 </a> today.</p>\r\n'
    '<h2>  Hours  </h2><p>Monday&nbsp;to&nbsp;Friday,  8  to 5.</p>',
    '<h2>Two links</h2><p><a href="u1">First</a> then <a href="u2">second</a> and done</p>',
    '<h2>Empty</h2><p>   </p><h2></h2><p>Last words.</p>',
]

# Each text, and the peers whose verdict is known to differ from JsonCpp's,
# with the reason. A listed difference must really show.
JSONCPP_COMMENTS = "JsonCpp accepts comments"
JSONCPP_TRAILING = "JsonCpp accepts a trailing comma"
JSONCPP_EXTRA = "JsonCpp ignores text after the value"
JSONCPP_NUMBERS = "JsonCpp accepts leading zeros and a plus sign"
JQ_NOTHING = "jq takes no value as no error"
JQ_NUMBERS = "jq accepts .5 and NaN"
PYTHON_NAN = "Python accepts NaN"
JSON_CASES = [
    ('{"a": 1, "b": [true, false, null], "c": {"d": "e\\u00e9\\n"}}', {}),
    ('[]', {}), ('{}', {}), ('5', {}), ('"text"', {}), ('null', {}), ('-1.5e3', {}),
    ('{"nested": [[[[{"x": [1, 2, {"y": {}}]}]]]]}', {}),
    ('{"a": "\\ud83d\\ude00"}', {}),
    ('{', {}), ('[1, 2', {}), ('{"a" 1}', {}), ("{'a': 1}", {}), ('tru', {}),
    ('{"a": "unterminated}', {}), ('[1 2]', {}),
    ('{"a": 1}}', {"jq": JSONCPP_EXTRA, "python": JSONCPP_EXTRA}),
    ('[1, 2] [3]', {"python": JSONCPP_EXTRA}),  # jq reads a stream of values: agrees
    ('{"a": [1, 2,]}', {"jq": JSONCPP_TRAILING, "python": JSONCPP_TRAILING}),
    ('{"a": 1,}', {"jq": JSONCPP_TRAILING, "python": JSONCPP_TRAILING}),
    ('// comment\n{"a": 1}', {"jq": JSONCPP_COMMENTS, "python": JSONCPP_COMMENTS}),
    ('{"a": /* inside */ 1}', {"jq": JSONCPP_COMMENTS, "python": JSONCPP_COMMENTS}),
    ('{"a": 01}', {"python": JSONCPP_NUMBERS}),
    ('{"a": +1}', {"python": JSONCPP_NUMBERS}),
    ('', {"jq": JQ_NOTHING}), ('   ', {"jq": JQ_NOTHING}),
    ('{"a": .5}', {"jq": JQ_NUMBERS}),
    ('{"a": NaN}', {"jq": JQ_NUMBERS, "python": PYTHON_NAN}),
]


def soap_checks(p):
    for n, fault in enumerate(FAULTS):
        doc = SOAP.format(fault=fault, n=n).encode("utf-8")
        code = peer("xmllint", "--xpath", "string(//faultcode)", "-", data=doc).rstrip(b"\n")
        text = peer("xmllint", "--xpath", "string(//faultstring)", "-", data=doc).rstrip(b"\n")
        p.expect(f"fault {n}", p.run("soap-fault", data=doc), code + (b"- " + text if text else b""))


def paragraph(tag):
    """A paragraph by the reader's rule: links as "text (address)"."""
    out, pending = "", ""
    for child in tag.children:
        if child.name == "a":
            out += pending.rstrip(" \t\r\n") + " " + child.get_text().strip(" \t\r\n") + \
                   " (" + child["href"] + ")"
            pending = ""
        else:
            pending += str(child)
    out = (out + pending.rstrip(" \t\r\n")).strip(" \t\r\n").replace("\r\n", "")
    return out.replace("\xa0", " ").replace("  ", " ").strip(" ")


def html_checks(p):
    for n, english in enumerate(ENGLISH):
        page = PAGE.format(english=english)
        soup = BeautifulSoup(page, "html.parser")
        section = next(s for s in soup.find_all("section")
                       if s.get("class") == ["col-md-6"] and not s.has_attr("lang"))
        blocks = []
        for el in section.find_all(["h2", "p"]):
            block = el.get_text().strip(" \t\r\n") if el.name == "h2" else paragraph(el)
            if block:
                blocks.append(block)
        expected = b"1\n" + "\r\n\r\n".join(blocks).encode("cp1252")
        p.expect(f"page {n}", p.run("html-message", data=page.encode("cp1252")), expected)


def json_checks(p, work):
    for n, (text, differences) in enumerate(JSON_CASES):
        path = os.path.join(work, f"case{n}.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        ours = p.run("validate-json", path).split(b"\n", 1)[0] == b"1"
        # jq -e: 0 and 1 answer on a value (1 for null or false), 2 and up are errors.
        jq = subprocess.run(["jq", "-e", ".", path], capture_output=True).returncode <= 1
        try:
            with open(path, encoding="utf-8") as f:
                json.load(f)
            python = True
        except ValueError:
            python = False
        for name, verdict in [("jq", jq), ("python", python)]:
            if name in differences:
                p.expect(f"json {text!r} {name} differs: {differences[name]}", ours != verdict, True)
            else:
                p.expect(f"json {text!r} {name}", ours, verdict)


def main():
    p = Probe(sys.argv[1])
    soap_checks(p)
    html_checks(p)
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="replies-peer-", dir=base) as work:
        json_checks(p, work)
    p.finish()


main()
