"""Runs qel-export on the demo mission and on missions made with make-mission (without shock events,
without battery records, without a mission record) and checks that every output is written, that the
spectrum file holds the selected event's spectrum, and that the tool fails, with a reason, only on a
real failure (a file that is no mission, an output folder that cannot be made).

usage: check_qel_export.py QEL_EXPORT MAKE_MISSION DEMO_FILE
"""
import csv
import json
import os
import subprocess
import sys
import tempfile

ALWAYS = ["shocks.csv", "sensors.csv", "battery.csv", "sensors.xlsx", "report.pdf", "sensors-chart.pdf",
          "selected-event.csv", "selected-event-spectrum.csv", "tables.json"]
FOLDERS = ["events-all", "events-visible", "events-peaks", "events-calibration-visible"]
SPECTRUM_HEADER = ["HZ", "X", "Y", "Z", "Total"]
CURVES_HEADER = ["Time (msec)", "X (g)", "Y (g)", "Z (g)", "Total (g)"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def rows(path):
    # Every value is quoted and followed by a comma: the last field of a row is empty.
    with open(path, newline="", encoding="cp1252") as f:
        return [r[:-1] for r in csv.reader(f)]


def spectrum_size(samples):
    if samples <= 150:
        return 128
    return next((n for n in (256, 512, 1024, 2048, 4096) if samples <= n), 8192)


def run_export(tool, mission, out, home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    return subprocess.run([tool, mission, out], env=env, capture_output=True, text=True, timeout=600)


def check_mission(tool, name, mission, work, events, battery):
    out = os.path.join(work, name)
    home = os.path.join(work, name + "-home")
    os.makedirs(home)
    r = run_export(tool, mission, out, home)
    check(r.returncode == 0, "%s: qel-export exit %d: %s" % (name, r.returncode, r.stderr.strip()))
    for f in ALWAYS + (["cards.pdf", "shocks.xlsx"] if events else []) + (["battery.xlsx"] if battery else []):
        check(os.path.isfile(os.path.join(out, f)), "%s: %s written" % (name, f))
    for d in FOLDERS:
        inner = os.listdir(os.path.join(out, d)) if os.path.isdir(os.path.join(out, d)) else []
        check(len(inner) == 1, "%s: %s holds the mission's folder" % (name, d))
    if not events:
        check("cards.pdf" in r.stdout and "Sorry but no events" in r.stdout, "%s: cards.pdf explained" % name)

    tables = json.load(open(os.path.join(out, "tables.json")))
    shocks = tables["ClientDataSet4"]["rows"]
    check((len(shocks) > 0) == events, "%s: shock rows %d" % (name, len(shocks)))
    check((len(tables["cldsSensorsGridBattery"]["rows"]) > 0) == battery, "%s: battery rows" % name)

    curves = rows(os.path.join(out, "selected-event.csv"))
    spectrum = rows(os.path.join(out, "selected-event-spectrum.csv"))
    check(curves[:1] == [CURVES_HEADER], "%s: curves header %s" % (name, curves[:1]))
    check(spectrum[:1] == [SPECTRUM_HEADER], "%s: spectrum header %s" % (name, spectrum[:1]))
    if events:
        samples = len(curves) - 1
        size = spectrum_size(samples)
        check(len(spectrum) - 1 == size // 2, "%s: %d spectral lines for %d samples" % (name, len(spectrum) - 1, samples))
        freqs = [float(r[0]) for r in spectrum[1:]]
        check(all(b > a for a, b in zip(freqs, freqs[1:])), "%s: frequencies rise" % name)
        # Line 1's frequency is the step between lines.
        check(abs(freqs[1] - 2 * freqs[0]) <= 1e-9 * freqs[1], "%s: evenly spaced lines" % name)
    else:
        check(len(spectrum) == 1 and len(curves) == 1, "%s: no event, header lines only" % name)


def main():
    tool, make_mission, demo = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        check_mission(tool, "demo", demo, work, events=True, battery=True)
        made = {
            "no-events": (["--events", "0"], False, True),
            "no-battery": (["--events", "12", "--channels", "ACC x,ACC y,ACC z,T,RH,p"], True, False),
            "no-record": (["--events", "12", "--no-mission"], True, True),
        }
        for name, (args, events, battery) in made.items():
            mission = os.path.join(work, name + ".kvibex")
            subprocess.run([make_mission, "--out", mission, "--days", "2", "--seed", "7"] + args,
                           check=True, capture_output=True)
            check_mission(tool, name, mission, work, events, battery)

        # Real failures: a file that is no mission, an output folder that cannot be made.
        bad = os.path.join(work, "not-a-mission.kvibex")
        with open(bad, "wb") as f:
            f.write(b"this is no mission file")
        home = os.path.join(work, "bad-home")
        os.makedirs(home)
        r = run_export(tool, bad, os.path.join(work, "bad-out"), home)
        check(r.returncode == 1 and "qel-export:" in r.stderr, "a file that is no mission fails with a reason: %d %s"
              % (r.returncode, r.stderr.strip()))
        blocker = os.path.join(work, "blocker")
        open(blocker, "w").close()
        r = run_export(tool, demo, os.path.join(blocker, "out"), home)
        check(r.returncode == 2 and "cannot make" in r.stderr, "an output folder that cannot be made: %d %s"
              % (r.returncode, r.stderr.strip()))
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("qel-export: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
