#!/usr/bin/python3
# Reads the windows of atspi_windows through AT-SPI, as a screen reader does: the test window
# exposes only the verdict picture shown, and the drawings are readable as text.
import subprocess
import sys
import time

import pyatspi

EXPECTED_DIAGRAM = "相関図: 60 点、χ 140～190、ｙ 30～80"


def walk(node, found):
    if node is None:
        return
    found.append(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), found)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def main():
    windows = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        if windows.stdout.readline().strip() != b"ready":
            print("the windows did not open")
            return 1
        app = None
        for _ in range(100):
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                candidate = desktop.getChildAtIndex(i)
                if candidate is not None and candidate.name == "atspi_windows":
                    app = candidate
            if app is not None and app.childCount >= 2:
                break
            time.sleep(0.1)
        if app is None:
            print("the application is not on the accessibility bus")
            return 1
        nodes = []
        walk(app, nodes)
        failures = []

        def named(name):
            return [n for n in nodes if n.name == name]

        # The four verdict pictures: only the one shown is visible, showing and focusable.
        verdicts = ["数学者が判断します！", "危険率１％\u3000相関関係あります！！",
                    "相関関係があります！（危険率５％）", "相関関係はありませんゾ"]
        exposed = []
        for name in verdicts:
            for node in named(name):
                states = node.getState()
                if states.contains(pyatspi.STATE_SHOWING) or states.contains(
                        pyatspi.STATE_VISIBLE) or states.contains(pyatspi.STATE_FOCUSABLE):
                    exposed.append(name)
        # 60 pairs of r ≈ 0.1 give no correlation: Picture2 shows that picture, Picture5 is hidden.
        if exposed != ["相関関係はありませんゾ"]:
            failures.append("verdict pictures exposed: %r" % exposed)

        report = [text_of(n) for n in named("検定結果")]
        report = [t for t in report if t]
        if not report or "統計的判断　： 帰無仮説  H0 を採択する" not in report[0] or \
                "サンプルサイズ  ｎ＝   60" not in report[0]:
            failures.append("report text: %r" % report)
        verdict = [text_of(n) for n in named("相関関係はありませんゾ")]
        if "相関関係はありませんゾ" not in [t for t in verdict if t]:
            failures.append("verdict text: %r" % verdict)
        diagram = [text_of(n) for n in named("相関図")]
        if EXPECTED_DIAGRAM not in diagram:
            failures.append("diagram text: %r" % diagram)
        for failure in failures:
            print("FAIL:", failure)
        if not failures:
            print("PASS: the verdict shown, the report, the verdict and the diagram read as text")
        return 1 if failures else 0
    finally:
        windows.stdin.close()
        windows.wait(timeout=10)


sys.exit(main())
