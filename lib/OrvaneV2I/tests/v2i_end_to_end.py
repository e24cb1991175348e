#!/usr/bin/env python3
"""The health report server end to end: raw-socket SCP clients against v2i_loopback_host.

Usage: v2i_end_to_end.py HOST_PROGRAM
"""
import base64
import csv
import io
import os
import socket
import subprocess
import sys
import time
import unittest

HOST = None


def scp_sum(data):
    """The SCP file checksum: little-endian 16-bit words summed, folded once."""
    total = 0
    for i in range(0, len(data) - 1, 2):
        total = (total + data[i] + (data[i + 1] << 8)) & 0xFFFFFFFF
    if len(data) % 2:
        total = (total + data[-1]) & 0xFFFFFFFF
    return (total + (total >> 16)) & 0xFFFF


class Host:
    def __init__(self):
        self.proc = subprocess.Popen([HOST], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.port = None
        self.folder = None
        deadline = time.time() + 20
        while time.time() < deadline and (self.port is None or self.folder is None):
            line = self.proc.stdout.readline()
            if not line:
                break
            if line.startswith("port "):
                self.port = int(line.split()[1])
            elif line.startswith("folder "):
                self.folder = line.split(None, 1)[1].strip()
        if self.port is None or self.folder is None:
            raise RuntimeError("host did not start")

    def say(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        deadline = time.time() + 20
        while time.time() < deadline:
            answer = self.proc.stdout.readline().strip()
            if answer in ("done", "refused"):
                return answer
        raise RuntimeError("no answer to " + line)

    def path(self, name):
        return os.path.join(self.folder, name)

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc.stdout.close()
        self.proc.stdin.close()


class Client:
    def __init__(self, port, source="127.0.0.1"):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10, source_address=(source, 0))
        self.buffer = b""

    def line(self, timeout=10.0):
        deadline = time.time() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError("no line; have %r" % self.buffer)
            self.sock.settimeout(left)
            chunk = self.sock.recv(65536)
            if not chunk:
                return None
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\n", 1)
        return text + b"\n"

    def ask(self, text):
        self.sock.sendall(text.encode() + b"\n")
        return self.line().decode().rstrip("\n")

    def served(self, timeout=10.0):
        """Whether an empty line is answered within timeout (False once closed)."""
        try:
            self.sock.sendall(b"\n")
            return self.line(timeout) == b"\n"
        except (OSError, TimeoutError):
            return False

    def close(self):
        self.sock.close()


class V2iEndToEnd(unittest.TestCase):
    def setUp(self):
        self.host = Host()
        self.client = Client(self.host.port)
        self.assertEqual(self.client.ask(""), "")

    def tearDown(self):
        self.client.close()
        self.host.close()

    def fetch(self, path):
        opened = self.client.ask("fopenr " + path).split()
        self.assertEqual(opened[0], "OK", opened)
        size, checksum = int(opened[3]), int(opened[4])
        data = b""
        while len(data) < size:
            words = self.client.ask("fread %s %d 512" % (path, len(data))).split()
            self.assertTrue(words[0].startswith("OK"), words)
            chunk = base64.b64decode(words[-1])
            self.assertEqual(int(words[4]), len(chunk))
            self.assertEqual(int(words[6]), scp_sum(chunk))
            data += chunk
        self.assertEqual(self.client.ask("fclose " + path).split()[0], "OK")
        self.assertEqual(len(data), size)
        self.assertEqual(scp_sum(data), checksum)
        return data

    def upload(self, path, data, chunk):
        answer = self.client.ask("fopenw %s %d %d" % (path, len(data), scp_sum(data)))
        if not answer.startswith("OK"):
            return answer
        for offset in range(0, len(data), chunk):
            block = data[offset:offset + chunk]
            encoded = base64.b64encode(block).decode()
            answer = self.client.ask("fwrite %s %d %d %d %d %s" % (path, offset, len(block), len(encoded),
                                                                 scp_sum(block), encoded))
            self.assertTrue(answer.startswith("OK"), answer)
        return self.client.ask("fclose " + path)

    def test_a_fault_reaches_the_list_and_the_csv_file(self):
        self.assertEqual(self.host.say("fault 86 0 0 2"), "done")
        self.assertEqual(self.host.say("tick 50"), "done")
        words = self.client.ask("listitemnum V2I:/dev/history/fault").split()
        self.assertEqual(words[0], "OK", words)
        self.assertEqual(words[-3:], ["1", "1", "1"])
        rows = list(csv.reader(io.StringIO(self.fetch("V2I:/dev/history/fault.csv").decode())))
        header = rows[0]
        self.assertEqual(header[:3], ["UUID", "AbsTime", "RelTime"])
        row = dict(zip(header, rows[1]))
        self.assertEqual((row["Type"], row["Severity"], row["Status"]), ("80060000", "2", "SO"))
        # The history file of the report folder reads as CSV too.
        with open(self.host.path("velmor/v2i/fault0.csv"), newline="") as f:
            saved = list(csv.reader(f))
        self.assertEqual(saved[0][-1], "")
        self.assertEqual(saved[1][0], "1")
        self.assertEqual(saved[1][-1], "")
        self.assertEqual(saved[-1], [])

    def test_sensor_file_reads_as_csv(self):
        self.assertEqual(self.host.say("tick 600"), "done")
        for name in ("sensor0.csv", "sensor1.csv"):
            with open(self.host.path("velmor/v2i/" + name), newline="") as f:
                rows = list(csv.reader(f))
            self.assertEqual(rows[0][:3], ["UUID", "AbsTime", "RelTime"], name)
            self.assertEqual(rows[-1], [], name)
            for row in rows[1:-1]:
                self.assertEqual(row[-1], "", name)

    def test_meters_stream(self):
        self.assertTrue(self.client.ask("mtrstart V2I:MeterLevel/A 100").startswith("OK mtrstart"))
        self.assertEqual(self.host.say("tick 3"), "done")
        line = self.client.line().decode()
        self.assertTrue(line.startswith("NOTIFY mtr V2I:MeterLevel/A"), line)

    def test_firmware_upload_replaces_the_file_whole(self):
        os.makedirs(self.host.path("velmor/updater"), exist_ok=True)
        with open(self.host.path("velmor/updater/a.bin"), "wb") as f:
            f.write(b"old")
        data = bytes((i * 7 + i // 256) & 0xFF for i in range(20000))
        # A write holds at most 512 bytes.
        self.assertTrue(self.upload("V2I:/firmware/a.bin", data, 500).startswith("OK fclose"))
        with open(self.host.path("velmor/updater/a.bin"), "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertEqual(sorted(os.listdir(self.host.path("velmor/updater"))), ["a.bin"])

    def test_a_newcomer_takes_the_place_of_an_address_over_its_share(self):
        # Both sessions held and busy: a newcomer is served in place of the
        # quieter one only when one address holds both (its own address or
        # another), and refused when each holds one.
        self.client.close()
        cases = (
            (("127.0.1.10", "127.0.1.10"), "127.0.1.99", True),
            (("127.0.1.20", "127.0.1.20"), "127.0.1.20", True),
            (("127.0.1.30", "127.0.1.31"), "127.0.1.99", False),
        )
        for holders, newcomer_from, gives in cases:
            with self.subTest(holders=holders, newcomer=newcomer_from):
                live = []
                for source in holders:
                    # The last case's sessions may take a moment to go.
                    deadline = time.time() + 10
                    c = Client(self.host.port, source)
                    while not c.served(1.0) and time.time() < deadline:
                        c.close()
                        c = Client(self.host.port, source)
                    live.append(c)
                for c in live:
                    self.assertEqual(self.host.say("tick 1"), "done")
                    self.assertTrue(c.served())
                newcomer = Client(self.host.port, newcomer_from)
                self.assertEqual(newcomer.served(1.0), gives)
                for i, c in enumerate(live):
                    self.assertEqual(c.served(), not (gives and i == 0), i)
                for c in live + [newcomer]:
                    c.close()
                self.assertEqual(self.host.say("tick 2"), "done")
        self.client = Client(self.host.port)
        deadline = time.time() + 10
        while not self.client.served(1.0) and time.time() < deadline:
            self.client.close()
            self.client = Client(self.host.port)

    def test_bad_requests_are_refused(self):
        self.assertEqual(self.client.ask("set V2I:Mon/IntTemp 0 0 100"), "ERROR set ReadOnly")
        self.assertEqual(self.client.ask("reboot 61"), "ERROR reboot AccessDenied")
        before = sorted(os.listdir(self.host.folder))
        self.assertEqual(self.client.ask("fopenw V2I:/firmware/.. 3 0"), "ERROR fopenw AccessDenied")
        self.assertEqual(sorted(os.listdir(self.host.folder)), before)
        self.assertTrue(os.path.isdir(self.host.path("velmor")))
        self.assertEqual(self.client.ask("fopenr V2I:/dev/history/other.csv"), "ERROR fopenr UnknownAddress")


if __name__ == "__main__":
    HOST = sys.argv[1]
    unittest.main(argv=[sys.argv[0]], verbosity=2)
