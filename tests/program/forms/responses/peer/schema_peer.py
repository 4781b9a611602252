#!/usr/bin/python3
"""Request files checked against test schemas, held against xmllint.

For every request fixture (valid; a wrong value type; a missing element;
not well-formed; a value breaking a type of the included schema),
"xmllint --noout --schema request.xsd FILE" gives an exit status that
matches CheckTaxXmlSchema's answer under the schema's own namespace (0 and
TRUE; any failure and FALSE), and the first line xmllint reports is the
line whose text follows "Source:" in the program's message. Under another
namespace and with a schema no reader accepts the program answers TRUE (not
validated) while xmllint fails: the listed differences.

usage: schema_peer.py PROBE FIXTURES WORK
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "..", "oracle", "calc"))
import peer_calc  # noqa: E402

NAMESPACE = "urn:x-harbinlow-test:request"


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t").replace("\\\\", "\\")


def check(probe, namespace, schema, request, env):
    out = subprocess.run([probe, "schema", namespace, schema, request], check=True,
                         capture_output=True, env=env).stdout.decode("cp1252")
    fields = dict(line.split("\t", 1) for line in out.splitlines())
    return fields["result"] == "1", unescape(fields["message"])


def xmllint(schema, request, env):
    run = subprocess.run(["xmllint", "--noout", "--schema", schema, request], capture_output=True,
                         encoding="utf-8", env=env)
    first = re.search(re.escape(request) + r":(\d+):", run.stderr)
    return run.returncode, int(first.group(1)) if first else None, run.stderr


def main():
    probe, fixtures, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    schema = os.path.join(fixtures, "schemas", "request.xsd")
    requests = os.path.join(fixtures, "requests")
    failures = []
    for name in sorted(os.listdir(requests)):
        request = os.path.join(requests, name)
        status, line, report = xmllint(schema, request, env)
        valid, message = check(probe, NAMESPACE, schema, request, env)
        print("%s: xmllint %d (line %s), program %s" % (name, status, line, valid))
        if (status == 0) != valid:
            failures.append("%s: xmllint exits %d, CheckTaxXmlSchema answers %s\n%s"
                            % (name, status, valid, report))
            continue
        if valid:
            continue
        with open(request, encoding="utf-8") as f:
            lines = f.read().split("\n")
        source = message.split("\nSource: ", 1)[1].split("\n\n", 1)[0] if "\nSource: " in message else None
        want = lines[line - 1].encode("cp1252", errors="replace").decode("cp1252") if line else None
        if source != want:
            failures.append("%s: xmllint reports line %s %r, the message's source is %r"
                            % (name, line, want, source))
    # The listed differences: not validated rather than invalid.
    request = os.path.join(requests, "wrong_type.xml")
    for label, namespace, xsd in (
            ("another namespace", "urn:x-harbinlow-test:other", schema),
            ("a schema no reader accepts", NAMESPACE, os.path.join(fixtures, "schemas", "broken.xsd"))):
        status, _, _ = xmllint(xsd, request, env)
        valid, _ = check(probe, namespace, xsd, request, env)
        print("listed difference, %s: xmllint %d, program %s (not validated)" % (label, status, valid))
        if not valid:
            failures.append("%s: the program answers FALSE, not 'not validated'" % label)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
