#!/usr/bin/python3
"""Compares two builds of qel-dump on a corpus of mission files: files written by make-mission, small
hand-made files with every odd block layout, and damaged and cut copies of all of them (cut at many
points, bytes flipped in the compressed data and in the checksum, content damaged and compressed
again, streams with full-flush points damaged right after one). The model each reader prints must
be byte-identical; the "readEnd" line, which older readers do not print, is left out of the
comparison.

usage: compare_readers.py REFERENCE_QEL_DUMP NEW_QEL_DUMP MAKE_MISSION [--keep DIR] [--quick]
Exit status 0 when every file gives the same output, 1 otherwise."""
import argparse
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

SEPARATOR, MISSING = 0xFFFFFFFE, 0xFFFFFFFF


def s_(text):
    b = text.encode("cp1252")
    return struct.pack("<H", len(b)) + b


def block(btype, payload):
    return struct.pack("<HH", btype, len(payload)) + payload


SIGNATURE = block(0, s_("BRAXOLITE") + struct.pack("<HH", 1, 0))


def records(rows):
    out = b""
    for days, cols in rows:
        out += struct.pack("<d", days)
        for c in cols:
            out += struct.pack("<I", c) if isinstance(c, int) else struct.pack("<f", c)
    return block(8, out)


def channels(names):
    return block(6, b"".join(s_(n) for n in names))


def mission(short=False):
    p = struct.pack("<HH", 3, 2) + s_("QEL407") + s_("2.14") + s_("M-0042") + s_("Title") + s_("")
    p += struct.pack("<ddHHHHdd", 9000.1, 9001.2, 1, 2, 3, 4, 9000.0, 9002.0)
    p += struct.pack("<ffdHHHd", 2.0, 1.5, 1 / 1600, 64, 512, 0xA1, 600.0)
    return block(27, p[:40] if short else p)


def shock_rows(n, start, seed, width_extra=()):
    rng = random.Random(seed)
    rows = []
    for i in range(n):
        t = start + i * 1e-6
        if i % 97 == 0:
            rows.append((t, [SEPARATOR, SEPARATOR, SEPARATOR] + list(width_extra)))
        else:
            rows.append((t, [rng.uniform(-9, 9), rng.uniform(-9, 9), rng.uniform(-3, 12)] + list(width_extra)))
    return rows


def handmade():
    """Contents (not yet compressed) with the layouts the reader treats specially."""
    acc_t = ["ACC x", "ACC y", "ACC z", "T"]
    head = SIGNATURE + block(1, s_("qel407_reader.exe")) + block(2, struct.pack("<d", 9000.5))
    c = {}
    c["basic"] = head + mission() + channels(acc_t) + records(shock_rows(400, 0.01, 1, [20.5])) + \
        records(shock_rows(300, 0.02, 2, [21.5]))
    c["many_blocks"] = head + channels(acc_t + ["RH", "A1"]) + b"".join(
        records(shock_rows(200, 0.001 * k, k, [20.0, 50.0, 1.5])) for k in range(40))
    c["second_channels"] = head + channels(acc_t) + records(shock_rows(50, 0.1, 3, [10.0])) + \
        channels(["ACC x", "ACC y", "ACC z", "Other", "RH", "T"]) + records(shock_rows(50, 0.2, 4, [1.0, 2.0, 3.0]))
    c["narrower"] = head + channels(acc_t) + records(shock_rows(20, 0.1, 5, [10.0])) + channels(["A1"]) + \
        records([(0.2, [7.0]), (0.3, [SEPARATOR]), (0.4, [8.0])])
    c["all_channels"] = head + channels(["A1", "Humidity", "T", "T(RH)", "T(p)", "RH", "L", "p", "BAT", "Marker",
                                         "A2", "A3", "A4", "acc x"]) + \
        records([(0.25, [float(i) for i in range(14)]),
                 (0.5, [MISSING, 1.0, MISSING, 3.0, 4.0, 5.0, 0x7FC00000, 7.0, 8.0, 9.0, 0x7FC00000, 11.0, 12.0,
                        13.0])])
    c["bad_times"] = head + channels(["T"]) + records([(1, [1.0]), (2, [2.0]), (36500.0001, [3.0]), (3, [4.0])]) + \
        records([(4, [5.0]), (float("nan"), [6.0]), (-0.0001, [7.0])]) + records([(36500.0, [8.0])])
    c["size_zero"] = head + channels(["T"]) + records([(0, [1.0])]) + struct.pack("<HH", 7, 0) + records([(1, [2.0])])
    c["cut_header"] = head + channels(["T"]) + records([(0, [1.0])]) + b"\x08\x00\x20"
    c["cut_payload"] = head + channels(["T"]) + records([(0, [1.0])]) + b"\x08\x00\x20\x00xx"
    c["short_blocks"] = head + channels(["T"]) + records([(0, [1.0])]) + block(8, struct.pack("<d", 0) + b"xyz")
    c["short_creator"] = SIGNATURE + channels(["T"]) + records([(0, [1.0])]) + block(1, b"\x01")
    c["short_start"] = SIGNATURE + channels(["T"]) + records([(0, [1.0])]) + block(2, b"1234")
    c["short_names"] = SIGNATURE + channels(["T"]) + records([(0, [1.0])]) + block(6, struct.pack("<H", 9) + b"AB")
    c["short_mission"] = head + mission(short=True) + channels(["T"]) + records([(0, [1.0])])
    c["telvanour"] = block(0, s_("TELVANOUR") + struct.pack("<HH", 7, 9)) + block(1, s_("qelCARD_reader.exe (kvibex)"))
    c["wrong_signature"] = block(0, s_("braxolite") + struct.pack("<HH", 1, 0)) + block(1, s_("qel407_reader.exe"))
    c["long_signature"] = block(0, struct.pack("<H", 14) + b"BRAXOLITE\x01\x00\x00\x00")
    c["no_acc"] = head + channels(["T", "RH", "p"]) + records([(i * 0.01, [20.0 + i, 50.0, 1000.0]) for i in range(300)])
    c["codes"] = head + channels(acc_t) + records(
        [(0.0, [1.0, 1.0, 1.0, 1.0]), (0.1, [1.0, SEPARATOR, 1.0, 1.0]), (0.2, [1.0, SEPARATOR, 1.0, 1.0]),
         (0.3, [1.0, 1.0, MISSING, 1.0]), (0.4, [2.0, 1.0, 1.0, MISSING]), (0.6, [3.0, 1.0, 1.0, SEPARATOR]),
         (0.7, [0x7FC00000, 1.0, 1.0, 1.0]), (0.8, [0x7F800000, -0.0, 1.0, 1.0])])
    c["unknown_blocks"] = head + block(300, b"\x01" * 10) + channels(["T"]) + block(9, b"\x00") + records([(0, [1.0])])
    return c


def compress(content, level=1, flush_every=None):
    """A zlib stream of content; with flush_every, a full flush after every that many bytes (at block
    boundaries when given the block sizes)."""
    if flush_every is None:
        return zlib.compress(content, level)
    z = zlib.compressobj(level)
    out, pos = b"", 0
    for cut in flush_every:
        out += z.compress(content[pos:cut]) + z.flush(zlib.Z_FULL_FLUSH)
        pos = cut
    return out + z.compress(content[pos:]) + z.flush()


def block_ends(content):
    ends, pos = [], 0
    while pos + 4 <= len(content):
        size = struct.unpack_from("<H", content, pos + 2)[0]
        if size == 0:
            break
        pos += 4 + size
        ends.append(min(pos, len(content)))
    return ends


def damaged_copies(name, data, content, rng, count):
    """Cut, flipped and overwritten copies of one file."""
    out = {}
    n = len(data)
    cuts = sorted({1, 2, 3, 10, n // 4, n // 3, n // 2, 2 * n // 3, n - 12, n - 5, n - 4, n - 3, n - 2, n - 1}
                  | {rng.randrange(1, n) for _ in range(count)})
    for c in cuts:
        if 0 < c < n:
            out[f"{name}.cut{c}"] = data[:c]
    for k in range(count):
        at = rng.randrange(2, n)
        d = bytearray(data)
        d[at] ^= 1 << rng.randrange(8)
        out[f"{name}.flip{k}_{at}"] = bytes(d)
    for k in range(max(1, count // 3)):
        at = rng.randrange(2, n)
        d = bytearray(data)
        for i in range(at, min(n, at + rng.randrange(1, 64))):
            d[i] = 0xFF
        out[f"{name}.smear{k}_{at}"] = bytes(d)
    for i in range(1, 5):  # every byte of the checksum trailer
        d = bytearray(data)
        d[n - i] ^= 0x55
        out[f"{name}.adler{i}"] = bytes(d)
    out[f"{name}.trailing"] = data + b"trailing garbage"
    if content is not None:
        for k in range(max(1, count // 3)):
            c = bytearray(content)
            for _ in range(rng.randrange(1, 6)):
                if not c:
                    break
                at = rng.randrange(len(c))
                op = rng.randrange(3)
                if op == 0:
                    c[at] = rng.randrange(256)
                elif op == 1:
                    del c[at:]
                else:
                    c.insert(at, rng.randrange(256))
            out[f"{name}.content{k}"] = compress(bytes(c))
    return out


def corpus(make_mission, folder, quick):
    rng = random.Random(20260302)
    files = {}
    variants = [
        ["--demo"],
        ["--days", "2", "--events", "40", "--samples", "120", "--seed", "2"],
        ["--days", "1", "--events", "0", "--seed", "3"],
        ["--days", "1", "--events", "30", "--no-mission", "--seed", "4"],
        ["--days", "1", "--events", "30", "--channels", "T,RH,p,L,BAT", "--seed", "5"],
        ["--days", "1", "--events", "60", "--samples", "64", "--channels", "ACC x,ACC y,ACC z", "--seed", "6"],
        ["--days", "3", "--events", "80", "--channels",
         "ACC x,ACC y,ACC z,T,T(p),T(RH),RH,p,L,BAT,A1,A2,A3,A4,Marker", "--seed", "7"],
        ["--days", "1", "--events", "20", "--creator", "other.exe", "--seed", "8"],
    ]
    made = []
    for i, v in enumerate(variants):
        path = os.path.join(folder, f"made{i}.kvibex")
        subprocess.run([make_mission, "--out", path] + v, check=True)
        with open(path, "rb") as f:
            made.append((f"made{i}", f.read()))
    bases = []
    for name, data in made:
        bases.append((name, data, zlib.decompress(data)))
    for name, content in handmade().items():
        bases.append((f"hand_{name}", compress(content), content))
        if name in ("basic", "many_blocks"):
            bases.append((f"hand_{name}_l9", compress(content, 9), content))
            bases.append((f"hand_{name}_stored", compress(content, 0), content))
            bases.append((f"hand_{name}_flushed", compress(content, 1, block_ends(content)), content))
    # Not zlib streams at all, and empty.
    files["empty"] = b""
    files["plain"] = handmade()["basic"]
    files["bad_header"] = b"\x78\x02" + compress(handmade()["basic"])[2:]
    files["dict_header"] = b"\x78\xbb" + compress(handmade()["basic"])[2:]
    count = 6 if quick else 24
    for name, data, content in bases:
        files[name] = data
        files.update(damaged_copies(name, data, content, rng, count))
    # Damage right after each full-flush point of a flushed stream.
    content = handmade()["many_blocks"]
    ends = block_ends(content)
    z = zlib.compressobj(1)
    flushed, pos, marks = b"", 0, []
    for cut in ends[:-1]:
        flushed += z.compress(content[pos:cut]) + z.flush(zlib.Z_FULL_FLUSH)
        marks.append(len(flushed))
        pos = cut
    flushed += z.compress(content[pos:]) + z.flush()
    for k, m in enumerate(marks[:: 1 if not quick else 5]):
        for delta in (0, 1, 5):
            d = bytearray(flushed)
            if m + delta < len(d) - 4:
                d[m + delta] ^= 0xA5
                files[f"flush{k}+{delta}"] = bytes(d)
        files[f"flushcut{k}"] = flushed[:m]
    for name, data in files.items():
        with open(os.path.join(folder, name + ".kvibex"), "wb") as f:
            f.write(data)
    return sorted(files)


def dump(exe, path):
    r = subprocess.run([exe, path], capture_output=True, timeout=300)
    lines = [l for l in r.stdout.split(b"\n") if not l.startswith(b' "readEnd": ')]
    return r.returncode, b"\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("reference")
    ap.add_argument("new")
    ap.add_argument("make_mission")
    ap.add_argument("--keep", help="folder for the corpus (kept)")
    ap.add_argument("--quick", action="store_true", help="fewer damaged copies")
    a = ap.parse_args()
    folder = a.keep or tempfile.mkdtemp(prefix="qel-compare-")
    os.makedirs(folder, exist_ok=True)
    names = corpus(a.make_mission, folder, a.quick)

    def one(name):
        path = os.path.join(folder, name + ".kvibex")
        return name, dump(a.reference, path), dump(a.new, path)

    different = []
    with ThreadPoolExecutor(max_workers=max(1, min(8, (os.cpu_count() or 2) // 2))) as pool:
        for name, ref, new in pool.map(one, names):
            if ref != new:
                different.append(name)
    print(f"{len(names) - len(different)} passed, {len(different)} failed")
    for name in different:
        print("different:", name)
    if not a.keep:
        for n in names:
            os.remove(os.path.join(folder, n + ".kvibex"))
        os.rmdir(folder)
    return 1 if different else 0


if __name__ == "__main__":
    sys.exit(main())
