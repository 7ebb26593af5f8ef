#!/usr/bin/env python3
"""Says which tests a CTest run skipped, and why, from its JUnit report.

    tools/skipped-tests.py LABEL JUNIT.xml

Prints one line a skipped test: the label, the test and its reason (the last
line of its output that says "skipped"). A test skipped because a tool or a
package is missing ("... is missing", "... has no ...") is a failure of the
test command: every tool a test uses is installed by project.sh. Exit status
1 when there is such a skip, else 0.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

MISSING = re.compile(r"\bis missing\b|\bhas no\b")


def reason_of(testcase):
    output = testcase.findtext("system-out") or ""
    lines = [line.strip() for line in output.splitlines() if "skipped" in line]
    return lines[-1] if lines else "(it said nothing)"


def main(label, report):
    missing = 0
    for testcase in ElementTree.parse(report).getroot().iter("testcase"):
        if testcase.find("skipped") is None:
            continue
        reason = reason_of(testcase)
        fault = MISSING.search(reason) is not None
        missing += fault
        verdict = "FAILED: a tool is missing" if fault else "skipped"
        print(f"{label}: {testcase.get('name')} {verdict} ({reason})")
    return 1 if missing else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
