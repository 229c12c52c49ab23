#!/usr/bin/python3
"""Runs qel-shot --widgets on a small mission and checks the widget lists it writes beside the pictures:
valid JSON of the agreed fields, the shock grid shown (and inside the window) only where the Shocks
panel is open, every action without a rectangle, the views' own controls shown."""
import json
import os
import subprocess
import sys
import tempfile

make_mission, qel_shot = sys.argv[1], sys.argv[2]
VIEWS = ["start", "report", "shock", "overview", "backstage"]
failures = []


def check(ok, text):
    if not ok:
        failures.append(text)


with tempfile.TemporaryDirectory() as tmp:
    mission = os.path.join(tmp, "small.kvibex")
    subprocess.run([make_mission, "-o", mission, "--days", "2", "--events", "12", "--samples", "64",
                    "--seed", "7"], check=True, stdout=subprocess.DEVNULL)
    out = os.path.join(tmp, "shots")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, "cfg"),
               XDG_DOCUMENTS_DIR=os.path.join(tmp, "Documents"))
    run = subprocess.run([qel_shot, "--size", "1366x768", mission, out] + VIEWS + ["--widgets"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=240)
    check(run.returncode == 0, "qel-shot ended with %d: %s" % (run.returncode, run.stderr))
    dumps = {}
    for view in VIEWS:
        path = os.path.join(out, view + ".widgets.json")
        check(os.path.exists(os.path.join(out, view + ".png")), view + ".png is missing")
        check(path in run.stdout, "qel-shot does not name " + path)
        try:
            with open(path, encoding="utf-8") as f:
                dumps[view] = json.load(f)
        except (OSError, ValueError) as e:
            failures.append("%s: %s" % (path, e))

    for view, entries in dumps.items():
        check(isinstance(entries, list) and entries, view + ": not a non-empty array")
        by_name = {}
        window = None
        for e in entries:
            check(set(e) >= {"name", "class", "window", "visible", "shown", "enabled", "text", "rect"},
                  "%s: fields missing in %r" % (view, e))
            check(isinstance(e["visible"], bool) and isinstance(e["enabled"], bool),
                  "%s: %s visible/enabled are no booleans" % (view, e["name"]))
            check(e["name"] and not e["name"].startswith("qt_"), "%s: unnamed entry %r" % (view, e))
            by_name.setdefault(e["name"], e)
            if e["name"] == "QelMainForm":
                window = e
        check(window is not None and window["rect"][:2] == [0, 0], view + ": the window itself is missing")
        if window is None:
            continue
        ww, wh = window["rect"][2], window["rect"][3]
        actions = [e for e in entries if e["class"] == "QAction"]
        check(len(actions) > 50, "%s: only %d actions" % (view, len(actions)))
        check(all(a["rect"] is None and a["shown"] is None for a in actions), view + ": an action has a rectangle")
        check(by_name.get("actSetViewShock", {}).get("text") == "Shock", view + ": actSetViewShock's text")
        widgets = [e for e in entries if e["class"] != "QAction"]
        check(all(isinstance(e["rect"], list) and len(e["rect"]) == 4 for e in widgets),
              view + ": a widget without [x, y, w, h]")
        check(window["rect"] == [0, 0, 1366, 768], "%s: the window is %r" % (view, window["rect"]))

        check(all(isinstance(e["shown"], bool) and (e["visible"] or not e["shown"]) for e in widgets),
              view + ": shown is no boolean or is true for a hidden widget")
        # A shown widget lies at least partly inside its window.
        for e in widgets:
            if e["shown"] and e.get("window") == "QelMainForm":
                x, y, w, h = e["rect"]
                check(x < ww and y < wh and x + w > 0 and y + h > 0,
                      "%s: %s is shown at %r, outside the window" % (view, e["name"], e["rect"]))

        grid = by_name.get("DBGrid1")
        check(grid is not None, view + ": DBGrid1 is missing")
        if grid is not None and view in ("start", "report", "shock"):
            # The Shock view opens the Shocks panel (a tab beside the navigator); the others close it.
            check(grid["visible"] == (view == "shock"), "%s: DBGrid1 visible is %s" % (view, grid["visible"]))

    if "start" in dumps:
        names = {e["name"]: e for e in dumps["start"]}
        check(names.get("Image1", {}).get("shown") is True, "start: the welcome picture is not shown")
        check(names.get("dxBarOpenNewFile", {}).get("enabled") is True, "start: the open button is disabled")
    if "report" in dumps:
        names = {e["name"]: e for e in dumps["report"]}
        check(names.get("dxLayoutControl1", {}).get("shown") is True, "report: the report page is not shown")
        check(names.get("cxHyperLinkEdit1", {}).get("text", "").startswith("https://"), "report: the web address")
        check(names.get("Chart1", {}).get("visible") is False, "report: the events chart is shown")
    if "shock" in dumps:
        names = {e["name"]: e for e in dumps["shock"]}
        check(names.get("Chart1", {}).get("shown") is True, "shock: the events chart is not shown")
        check(names.get("ChartNavigator", {}).get("shown") is True, "shock: the navigator is not shown")
        check(names.get("dxDockPanelMissionDetails", {}).get("text") == "Shocks", "shock: the Shocks panel's title")
    if "overview" in dumps:
        names = {e["name"]: e for e in dumps["overview"]}
        check(names.get("ChartAllSensors", {}).get("shown") is True, "overview: the sensors chart is not shown")
    if "backstage" in dumps:
        names = {e["name"]: e for e in dumps["backstage"]}
        check(names.get("dxRibbonBackstageView1", {}).get("visible") is True, "backstage: not shown")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
