#!/usr/bin/python3
"""Decodes mission files written by make-mission with nothing but zlib and struct, and checks that
qel-dump (the program's own reader, run through its reading thread) finds the same blocks and values."""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ACC = ["ACC x", "ACC y", "ACC z"]
SENSOR_NAMES = {"T": "Temperature", "T(RH)": "Temperature RH", "T(p)": "Temperature p", "RH": "RH",
                "L": "L", "p": "Pressure", "BAT": "Battery", "Marker": "Marker",
                "A1": "A1", "A2": "A2", "A3": "A3", "A4": "A4"}
SEPARATOR, MISSING = 0xFFFFFFFE, 0xFFFFFFFF
CREATORS = {"qel_createShockFile.exe", "qel407_reader.exe", "qelCARD_reader.exe (kvibex)"}


def f32(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def is_nan_bits(bits):
    return (bits & 0x7F800000) == 0x7F800000 and (bits & 0x007FFFFF) != 0


class Payload:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise EOFError
        value = struct.unpack_from(fmt, self.data, self.pos)[0]
        self.pos += size
        return value

    def string(self):
        n = self.take("<H")
        s = self.data[self.pos:self.pos + n].decode("cp1252")
        self.pos += n
        return s if n else " "

    def more(self):
        return self.pos + 1 < len(self.data)


def blocks(path):
    with open(path, "rb") as f:
        content = zlib.decompress(f.read())  # also checks the Adler-32 trailer
    pos = 0
    while pos < len(content):
        btype, size = struct.unpack_from("<HH", content, pos)
        assert size > 0, "size-0 block"
        yield btype, content[pos + 4:pos + 4 + size]
        pos += 4 + size
    assert pos == len(content), "content ends inside a block"


def decode(path):
    """Interprets the blocks independently of the program's code."""
    model = {"progress": 0, "validCreator": False, "startTime": None, "acc": [False] * 3,
             "mission": None, "sensors": [], "events": []}
    it = blocks(path)
    btype, sig = next(it)
    assert btype == 0 and len(sig) == 15, "signature block"
    p = Payload(sig)
    assert p.string() == "BRAXOLITE" and p.take("<H") == 1 and p.take("<H") == 0
    columns, width = {}, 0
    events, new_event = [], True
    for btype, data in it:
        p = Payload(data)
        if btype == 1:
            model["validCreator"] |= p.string() in CREATORS
        elif btype == 2:
            model["startTime"] = 36526.0 + p.take("<d")
        elif btype == 6:
            width = 0
            while p.more():
                name = p.string()
                if name in ACC:
                    model["acc"][ACC.index(name)] = True
                    columns[name] = width
                elif name in SENSOR_NAMES:
                    columns[name] = width
                    model["sensors"].append({"name": SENSOR_NAMES[name], "channel": name, "samples": []})
                width += 1
        elif btype == 8:
            model["progress"] += 1
            while p.more():
                t = p.take("<d")
                assert 0 <= t <= 36500
                bits = [p.take("<I") for _ in range(width)]
                ms = t * 24 * 60 * 60 * 1000
                acc = [bits[columns[a]] for a in ACC if a in columns]
                if SEPARATOR in acc:
                    new_event = True
                elif len(acc) == 3 and all(b not in (SEPARATOR, MISSING) for b in acc):
                    if new_event:
                        events.append([])
                        new_event = False
                    events[-1].append((ms,) + tuple(f32(b) for b in acc))
                for s in model["sensors"]:
                    b = bits[columns[s["channel"]]]
                    keep = not is_nan_bits(b) if s["channel"].startswith("A") else b not in (SEPARATOR, MISSING)
                    if keep:
                        s["samples"].append((ms, f32(b)))
        elif btype == 27:
            fields = [("fileVersion", "<H"), ("version", "<H"), ("sQelType", "s"), ("sQelVersion", "s"),
                      ("sID", "s"), ("sTitle", "s"), ("sOperator", "s"), ("rec_starttime", "<d"),
                      ("rec_endtime", "<d"), ("rec_ctrl", "<H"), ("options", "<H"), ("rec_startmode", "<H"),
                      ("rec_stopmode", "<H"), ("rtc_starttime", "<d"), ("rtc_stoptime", "<d"),
                      ("adxl_level_on", "<f"), ("adxl_level_off", "<f"), ("rec_fast_rate", "<d"),
                      ("buffer_pre_cnts", "<H"), ("buffer_post_cnts", "<H"), ("rec_std_mask", "<H"),
                      ("tb_meas_rate", "<d")]
            model["mission"] = {name: (p.string() if fmt == "s" else p.take(fmt)) for name, fmt in fields}
    model["events"] = events
    return model


def event_figures(samples, valid, on, off):
    """Max, MaxSingle, MaxAxis, ToT and IoT of one event, from first principles."""
    f32r = lambda v: struct.unpack("<f", struct.pack("<f", v))[0]
    mx, ms, axis = 0.0, 0.0, "None"
    for _, x, y, z in samples:
        mx = max(mx, abs(x), abs(y), abs(z), f32r(math.sqrt(x * x + y * y + z * z)))
        for name, v in zip("XYZ", (x, y, z)):
            if abs(v) > ms:
                ms, axis = abs(v), name + ("-neg" if v < 0 else "-pos")
    t0 = samples[0][0]
    times = [s[0] - t0 for s in samples]
    g = [math.sqrt(x * x + y * y + z * z) for _, x, y, z in samples]
    lon, loff = (on, off) if valid else (6.0, 6.0)
    tot, totmax, start = 0.0, 0.0, None
    for i, (t, v) in enumerate(zip(times, g)):
        if start is None:
            if v >= lon:
                start = t
        elif v < loff or i == len(g) - 1:
            tot += t - start
            totmax = max(totmax, t - start)
            start = None
    level = on if valid else 1.0
    iot, iotmax, run, open_ = 0.0, 0.0, 0.0, False
    for i in range(len(g) - 1):
        d1, d2 = g[i] - level, g[i + 1] - level
        if d1 > 0 and d2 > 0:
            if not open_:
                run, open_ = 0.0, True
            area = (d1 + d2) * (times[i + 1] - times[i]) / 2
            run += area
            iot += area
        else:
            iotmax, open_ = max(iotmax, run), False
    if open_:
        iotmax = max(iotmax, run)
    return mx, ms, axis, (tot, totmax), (iot, iotmax)


def close(a, b, rel=1e-9, abs_=1e-9):
    return math.isclose(a, b, rel_tol=rel, abs_tol=abs_)


def same_single(json_value, value):
    return struct.pack("<f", json_value) == struct.pack("<f", value)


def check(path, dump_exe):
    out = subprocess.run([dump_exe, path], check=True, capture_output=True, text=True).stdout
    dump = json.loads(out)
    ref = decode(path)
    errors = []

    def expect(cond, what):
        if not cond:
            errors.append(what)

    expect(dump["messages"]["progress"] == list(range(1, ref["progress"] + 1)), "progress messages")
    expect(dump["messages"]["final"] == [1, 0], "final message")
    expect(dump["validCreator"] == ref["validCreator"], "validCreator")
    expect(close(dump["startTime"], ref["startTime"]), "startTime")
    expect(dump["acc"] == ref["acc"], "acc flags")
    m = ref["mission"]
    expect(dump["mission"]["valid"] == (m is not None), "mission valid")
    for name, value in (m or {}).items():
        got = dump["mission"][name]
        if isinstance(value, float) and name.startswith("adxl"):
            expect(same_single(got, value), "mission " + name)
        else:
            expect(got == value, "mission %s: %r != %r" % (name, got, value))
    expect(len(dump["sensors"]) == len(ref["sensors"]), "sensor count")
    for i, (d, r) in enumerate(zip(dump["sensors"], ref["sensors"])):
        expect(d["id"] == i and d["name"] == r["name"], "sensor %d name" % i)
        expect(d["count"] == len(r["samples"]), "sensor %d count" % i)
        for key, k in (("first", 0), ("last", -1)):
            if r["samples"]:
                t, v = r["samples"][k]
                expect(close(d[key][0], t, 1e-12) and same_single(d[key][1], v), "sensor %d %s" % (i, key))
            else:
                expect(d[key] is None, "sensor %d %s" % (i, key))
    expect(len(dump["events"]) == len(ref["events"]), "event count %d != %d" % (len(dump["events"]), len(ref["events"])))
    valid = m is not None
    on = m["adxl_level_on"] if valid else 0
    off = m["adxl_level_off"] if valid else 0
    for i, (d, r) in enumerate(zip(dump["events"], ref["events"])):
        mx, ms, axis, tot, iot = event_figures(r, valid, on, off)
        expect(d["id"] == i and d["count"] == len(r), "event %d count" % i)
        expect(close(d["start"], r[0][0], 1e-12), "event %d start" % i)
        expect(same_single(d["max"], mx) or close(d["max"], mx, 1e-6), "event %d max" % i)
        expect(same_single(d["maxSingle"], ms) and d["maxAxis"] == axis, "event %d maxSingle/axis" % i)
        expect(close(d["tot"][0], tot[0], 1e-6, 1e-6) and close(d["tot"][1], tot[1], 1e-6, 1e-6), "event %d tot" % i)
        expect(close(d["iot"][0], iot[0], 1e-6, 1e-6) and close(d["iot"][1], iot[1], 1e-6, 1e-6), "event %d iot" % i)
    return errors, ref


def main():
    make_exe, dump_exe = sys.argv[1], sys.argv[2]
    runs = [
        ["--days", "3", "--events", "40", "--samples", "120", "--seed", "7"],
        ["--days", "1", "--events", "12", "--samples", "300", "--fast-rate", "3200", "--meas-period", "60",
         "--channels", "A4,ACC x,Humidity,ACC y,ACC z,T,A2,BAT", "--seed", "3", "--creator", "other.exe"],
        ["--days", "2", "--events", "5", "--channels", "T,RH,p", "--no-mission", "--seed", "9"],
    ]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for n, args in enumerate(runs):
            path = os.path.join(tmp, "m%d.kvibex" % n)
            subprocess.run([make_exe, "--out", path] + args, check=True)
            errors, ref = check(path, dump_exe)
            print("%s: %d blocks of records, %d events, %d sensors, %d problems"
                  % (" ".join(args), ref["progress"], len(ref["events"]), len(ref["sensors"]), len(errors)))
            for e in errors[:20]:
                print("  " + e)
            failed |= bool(errors)
            if n == 0 and (len(ref["events"]) != 40 or not ref["sensors"]):
                print("  the generated file lacks the expected events or sensors")
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
