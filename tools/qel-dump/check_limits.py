#!/usr/bin/python3
"""qel-dump on decompression bombs: a file that would need more than the read's memory budget makes
qel-dump print what was read, report the limit on stderr and exit non-zero (never an abort); a small
file reads normally under the same budget.

usage: check_limits.py QEL_DUMP"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def s_(text):
    return struct.pack("<H", len(text)) + text.encode("latin-1")


def block(btype, payload):
    return struct.pack("<HH", btype, len(payload)) + payload


def mission(sample_blocks):
    head = block(0, s_("BRAXOLITE") + struct.pack("<HH", 1, 0)) + block(1, s_("qel407_reader.exe"))
    head += block(6, s_("ACC x") + s_("ACC y") + s_("ACC z") + s_("T"))
    one = struct.pack("<f", 1.0)
    sep = struct.pack("<I", 0xFFFFFFFE)
    # Events of two samples each; all records at the same time, so the content compresses enormously.
    recs = b""
    for i in range(2700):
        recs += struct.pack("<d", 0.5) + ((sep * 3) if i % 3 == 0 else one * 3) + one
    return zlib.compress(head + block(8, recs) * sample_blocks, 9)


def run(qel_dump, path, budget_mb):
    args = [qel_dump] + (["--memory-budget", str(budget_mb)] if budget_mb else []) + [path]
    return subprocess.run(args, capture_output=True, text=True, timeout=300)


def main():
    qel_dump = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        bomb = os.path.join(folder, "bomb.kvibex")
        with open(bomb, "wb") as f:
            f.write(mission(2000))  # about 130 MB of content, 3.6 million events
        small = os.path.join(folder, "small.kvibex")
        with open(small, "wb") as f:
            f.write(mission(3))
        r = run(qel_dump, bomb, 16)
        model = json.loads(r.stdout) if r.stdout else None
        ok = (r.returncode == 1 and "16 MB" in r.stderr and model is not None
              and model["messages"]["final"] == [2, 1001] and "memory" in model["readEnd"]["error"])
        print("bomb over the budget:", "ok" if ok else f"FAILED (exit {r.returncode}, {r.stderr.strip()!r})")
        failures += not ok
        r = run(qel_dump, small, 16)
        model = json.loads(r.stdout) if r.stdout else None
        ok = r.returncode == 0 and model is not None and model["messages"]["final"] == [1, 0] and \
            len(model["events"]) == 3 * 900 and model["readEnd"]["kind"] == "whole"
        print("small file under the budget:", "ok" if ok else f"FAILED (exit {r.returncode})")
        failures += not ok
    print(f"{2 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
