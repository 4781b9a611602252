#!/usr/bin/python3
"""Attachment responses and namespace prefixes against Python's XML readers.

For each response fixture, xml.etree.ElementTree's iterparse, whose
"start-ns" events give back the prefixes a response writes, walks
"soapenv:Envelope", "soapenv:Body" and the body's first element by their
prefixed names as the program's reader does, and reads the confirmation,
time stamp ("T" made blank), error code and message. ParseSoapResponse must
give the same (in Windows-1252, "?" for what it lacks), and the same
failure message for a file that is no XML, has no body or no element in
it. For every element of every well-formed fixture, the prefix
xml.dom.minidom gives the first element of that local name must equal
GetXmlPrefix on the file's text; an element without prefix whose name
follows a colon in an attribute value is the listed difference.

usage: responses_peer.py PROBE FIXTURES WORK
"""
import os
import shutil
import subprocess
import sys
import xml.dom.minidom
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "..", "oracle", "calc"))
import peer_calc  # noqa: E402

UNSET = "(unset)"
RESPONSES = ["confirmation_ns2.xml", "error_ns3.xml", "error_without_message.xml",
             "no_prefix.xml", "other_kind.xml", "no_body.xml", "empty_body.xml", "latin1.xml",
             "not_xml.txt", "attribute_colon.xml"]


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def as_program_text(text):
    """A text as the program holds it: Windows-1252, "?" for the rest."""
    return text.encode("cp1252", errors="replace").decode("cp1252")


def parse_with_prefixes(path):
    """The tree, and each element's name with the prefix the file wrote."""
    prefixes, names = {}, {}
    root = None
    for event, item in ElementTree.iterparse(path, events=("start-ns", "start")):
        if event == "start-ns":
            prefix, uri = item
            prefixes[uri] = prefix
            continue
        if root is None:
            root = item
        tag = item.tag
        if tag.startswith("{"):
            uri, local = tag[1:].split("}", 1)
            prefix = prefixes.get(uri, "")
            names[item] = prefix + ":" + local if prefix else local
        else:
            names[item] = tag
    return root, names


def expected(path):
    want = {"confirmation": UNSET, "timestamp": UNSET, "code": UNSET, "message": UNSET,
            "boxes": []}
    try:
        root, names = parse_with_prefixes(path)
    except ElementTree.ParseError:
        want["result"] = "0"
        want["boxes"] = ["Failed to open file %s." % path]
        return want

    def child(parent, name):
        if parent is None:
            return None
        for element in parent:
            if names.get(element) == name:
                return element
        return None

    body = child(root, "soapenv:Body") if names[root] == "soapenv:Envelope" else None
    if body is None:
        want["result"] = "0"
        want["boxes"] = ["%s is invalid." % path]
        return want
    elements = list(body)
    if not elements:
        want["result"] = "0"
        want["boxes"] = ["Failed to parse response file."]
        return want
    want["result"] = "1"
    response = elements[0]
    prefix, colon, local = names[response].partition(":")
    if not colon:
        prefix, local = names[response], ""
    if "AttachFilesResponse" not in local:
        return want

    def text(element):
        return as_program_text(element.text or "")

    confirmed = child(response, prefix + ":ReturnConfirmation")
    if confirmed is not None:
        number = child(confirmed, prefix + ":ConfirmationNumber")
        stamp = child(confirmed, prefix + ":TimestampDateTime")
        if number is not None:
            want["confirmation"] = text(number)
        if stamp is not None:
            want["timestamp"] = text(stamp).replace("T", " ")
        return want
    failed = child(response, prefix + ":ReturnError")
    if failed is None:
        return want
    stamp = child(failed, prefix + ":TimestampDateTime")
    if stamp is not None:
        want["timestamp"] = text(stamp).replace("T", " ")
    message = child(failed, prefix + ":ErrorMessage")
    if message is not None:
        code = child(message, prefix + ":ErrorCode")
        english = child(message, prefix + ":EnglishMessageText")
        if code is not None:
            want["code"] = text(code)
        if english is not None:
            want["message"] = text(english)
    return want


def run(probe, args, env):
    out = subprocess.run([probe] + args, check=True, capture_output=True, env=env).stdout
    return out.decode("cp1252").splitlines()


def ours(probe, path, env):
    got = {"boxes": []}
    for line in run(probe, ["soap", path], env):
        key, _, value = line.partition("\t")
        if key == "box":
            got["boxes"].append(unescape(value))
        else:
            got[key] = unescape(value)
    return got


def minidom_prefixes(path):
    document = xml.dom.minidom.parse(path)
    firsts = {}
    for element in document.getElementsByTagName("*"):
        firsts.setdefault(element.localName, element.prefix or "")
    return firsts


def main():
    probe, fixtures, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    failures = []
    compared = 0
    for name in RESPONSES:
        path = os.path.join(fixtures, "responses", name)
        want, got = expected(path), ours(probe, path, env)
        for key in ("result", "confirmation", "timestamp", "code", "message", "boxes"):
            compared += 1
            if want[key] != got.get(key):
                failures.append("%s %s: ParseSoapResponse %r, ElementTree %r"
                                % (name, key, got.get(key), want[key]))
    prefixes = 0
    for name in RESPONSES:
        path = os.path.join(fixtures, "responses", name)
        try:
            firsts = minidom_prefixes(path)
        except Exception:  # not well-formed: no prefixes to compare
            continue
        names = sorted(firsts)
        answers = dict(line.split("\t", 1) for line in run(probe, ["prefix", path] + names, env))
        for local in names:
            got, want = unescape(answers[local]), firsts[local]
            prefixes += 1
            if got == want:
                continue
            with open(path, encoding="utf-8") as f:
                text = f.read()
            at = text.find(":" + local)
            attribute = at >= 0 and text.rfind("<", 0, at) >= 0 and \
                " " in text[text.rfind("<", 0, at):at] and want == ""
            if attribute:
                print("listed difference: %s %s: GetXmlPrefix %r (a colon in an attribute), "
                      "minidom %r" % (name, local, got, want))
                if got != text[text.rfind("<", 0, at) + 1:at]:
                    failures.append("%s %s: %r is not the text after the last '<'" % (name, local, got))
            else:
                failures.append("%s %s: GetXmlPrefix %r, minidom %r" % (name, local, got, want))
    print("%d response fields and %d prefixes compared" % (compared, prefixes))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
