#!/usr/bin/env python3
"""The SCP host end to end: two raw-socket clients against scp_loopback_host.

Usage: scp_end_to_end.py HOST_PROGRAM [CORPUS_DIR]
"""
import json
import os
import socket
import subprocess
import sys
import time
import unittest

HOST = None
CORPUS = None


class Host:
    def __init__(self, *options):
        self.proc = subprocess.Popen([HOST, *options], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.port = None
        deadline = time.time() + 10
        while time.time() < deadline:
            line = self.proc.stdout.readline()
            if not line:
                break
            if line.startswith("port "):
                self.port = int(line.split()[1])
                break
        if self.port is None:
            raise RuntimeError("host did not start")

    def console_write(self, x, value):
        self.proc.stdin.write("set %d %d\n" % (x, value))
        self.proc.stdin.flush()
        deadline = time.time() + 5
        while time.time() < deadline:
            line = self.proc.stdout.readline()
            if line.strip() in ("written", "refused"):
                return line.strip()
        raise RuntimeError("no answer to the console write")

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc.stdout.close()
        self.proc.stdin.close()


class Client:
    def __init__(self, port, source="127.0.0.1"):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5, source_address=(source, 0))
        self.buffer = b""

    def line(self, timeout=5.0):
        """The next LF-ended line, LF included; None when the host closed."""
        deadline = time.time() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError("no line; have %r" % self.buffer)
            self.sock.settimeout(left)
            chunk = self.sock.recv(4096)
            if not chunk:
                return None
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\n", 1)
        return text + b"\n"

    def ask(self, data):
        self.sock.sendall(data)
        return self.line()

    def closed_by_host(self, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.sock.settimeout(max(0.01, deadline - time.time()))
            try:
                chunk = self.sock.recv(4096)
            except socket.timeout:
                return False
            except ConnectionResetError:
                return True
            if not chunk:
                return True
            self.buffer += chunk
        return False

    def close(self):
        self.sock.close()


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.host = Host()
        self.a = Client(self.host.port)
        self.b = Client(self.host.port)
        # Both sessions have started once each has been answered.
        self.assertEqual(self.a.ask(b"\n"), b"\n")
        self.assertEqual(self.b.ask(b"\n"), b"\n")

    def tearDown(self):
        self.a.close()
        self.b.close()
        self.host.close()

    def test_exact_answers(self):
        cases = [
            (b"\n", b"\n"),
            (b"scpmode resolution 99\n", b"ERROR scpmode InvalidArgument\n"),
            (b"scpmode format\n", b"ERROR scpmode WrongFormat\n"),
            (b"sets\n", b"ERROR unknown UnknownCommand\n"),
            (b"scpmode " + b"a" * 2000 + b"\n", b"ERROR unknown TooLongCommand\n"),
            (b"\xff\n", b"ERROR unknown WrongFormat\n"),
            (b"scpmode sstype text\n", b"OK scpmode sstype text\n"),
        ]
        for sent, wanted in cases:
            with self.subTest(sent=sent[:40]):
                self.assertEqual(self.a.ask(sent), wanted)

    def test_command_set_exact_lines(self):
        cases = [
            (b"GET TEST:Level 3 0\n", b"OK get TEST:Level 3 0 0\n"),
            (b"get TEST:Level all all\n", b"ERROR get InvalidArgument\n"),
            (b"get TEST:Level -1 0\n", b"ERROR get InvalidArgument\n"),
            (b"get TEST:Other 0 0\n", b"ERROR get UnknownAddress\n"),
            (b"set TEST:Level all 0 1\n", b"ERROR set WrongFormat\n"),
            (b"getn TEST:Level 0 0\n", b"OK getn TEST:Level 0 0 0\n"),
            (b"gett TEST:Level 0 0\n", b'OK gett TEST:Level 0 0 "0"\n'),
            (b"prmnum\n", b"OK prmnum 1\n"),
            (b"prminfo 0\n", b'OK prminfo 0 "TEST:Level" 8 1 0 100 0 "" integer any rw 1\n'),
            (b"prminfo -1\n", b"ERROR prminfo InvalidArgument\n"),
            (b"mtrnum\n", b"OK mtrnum 1\n"),
            (b"mtrinfo 0\n", b'OK mtrinfo 0 "MTR:Host" 3 level\n'),
            (b"mtrinfo -1\n", b"ERROR mtrinfo InvalidArgument\n"),
            (b"mtrstart MTR:Host\n", b"ERROR mtrstart WrongFormat\n"),
            (b"devinfo version\n", b'OK devinfo version ""\n'),
            (b"event E\n", b"OK event E\n"),
            (b"event E 1 2 3 4 5 6 7 8 9\n", b"ERROR event WrongFormat\n"),
            (b"ssnum\n", b"OK ssnum 0\n"),
            (b"ssrecall -1\n", b"ERROR ssrecall InvalidArgument\n"),
            (b"ssupdate_ex\n", b"ERROR ssupdate_ex WrongFormat\n"),
        ]
        for sent, wanted in cases:
            with self.subTest(sent=sent):
                self.assertEqual(self.a.ask(sent), wanted)

    def test_set_words_reach_the_other_session(self):
        self.assertEqual(self.a.ask(b"set TEST:Level 2 0 5\n"), b'OK set TEST:Level 2 0 5 "5"\n')
        self.assertEqual(self.b.line(), b'NOTIFY set TEST:Level 2 0 5 "5"\n')
        self.assertEqual(self.a.ask(b"setn TEST:Level 2 0 1000\n"), b'OKm setn TEST:Level 2 0 999 "100"\n')
        self.assertEqual(self.b.line(), b'NOTIFY set TEST:Level 2 0 100 "100"\n')
        self.assertEqual(self.a.ask(b"setr TEST:Level 2 0 -3\n"), b'OK setr TEST:Level 2 0 97 "97"\n')
        self.assertEqual(self.b.line(), b'NOTIFY set TEST:Level 2 0 97 "97"\n')
        self.assertEqual(self.b.ask(b"get TEST:Level 2 0\n"), b"OK get TEST:Level 2 0 97\n")

    def test_lines_before_a_half_close_are_all_answered(self):
        # As "printf '...' | nc" sends them: the lines, then the end of the
        # client's sending side; every answer comes, then the host closes.
        lines = b"set TEST:Level 1 0 7\nget TEST:Level 1 0\nprmnum\n"
        wanted = [b'OK set TEST:Level 1 0 7 "7"\n', b"OK get TEST:Level 1 0 7\n", b"OK prmnum 1\n"]
        for attempt in range(60):
            with self.subTest(attempt=attempt):
                c = Client(self.host.port)
                try:
                    c.sock.sendall(lines)
                    c.sock.shutdown(socket.SHUT_WR)
                    got = [c.line() for _ in wanted]
                    self.assertEqual(got, wanted)
                    self.assertTrue(c.closed_by_host(5.0))
                    self.assertEqual(c.buffer, b"")
                finally:
                    c.close()
        # The other sessions heard of the change once and go on.
        self.assertEqual(self.a.line(), b'NOTIFY set TEST:Level 1 0 7 "7"\n')
        self.assertEqual(self.a.ask(b"get TEST:Level 1 0\n"), b"OK get TEST:Level 1 0 7\n")

    def test_started_meter_reaches_its_session_alone(self):
        self.assertEqual(self.a.ask(b"mtrstart mtr:host 100\n"), b"OK mtrstart MTR:Host\n")
        self.assertEqual(self.a.line(), b"NOTIFY mtr MTR:Host level 0a 2c ff\n")
        self.assertFalse(self.b.closed_by_host(0.3))
        self.assertEqual(self.b.buffer, b"")

    def test_console_write_reaches_both_forms(self):
        wanted = {"report": "OK", "command": "scpmode", "tag": "format", "data": "json"}
        self.assertEqual(json.loads(self.b.ask(b"scpmode format json\n")), wanted)
        self.assertEqual(self.host.console_write(3, 42), "written")
        self.assertEqual(self.a.line(), b'NOTIFY set TEST:Level 3 0 42 "42"\n')
        line = self.b.line()
        self.assertTrue(line.endswith(b"\n"))
        self.assertEqual(json.loads(line), {"report": "NOTIFY", "command": "set", "address": "TEST:Level",
                                            "x": 3, "y": 0, "param": 42, "text": "42"})

    def test_files_inside_the_folder_only(self):
        self.assertEqual(self.a.ask(b"fopenr a.bin\n"), b'OK fopenr "a.bin" 3 516 512\n')
        self.assertEqual(self.a.ask(b"fread a.bin 0 512\n"), b'OK fread "a.bin" 0 3 4 516 AQID\n')
        self.assertEqual(self.b.ask(b"fopenr ../x\n"), b"ERROR fopenr AccessDenied\n")

    def test_keepalive_closes_a_silent_session_alone(self):
        self.assertEqual(self.a.ask(b"scpmode keepalive 1000\n"), b"OK scpmode keepalive 1000\n")
        self.assertTrue(self.a.closed_by_host(3.0))
        self.assertFalse(self.b.closed_by_host(0.2))
        self.assertEqual(self.b.ask(b"\n"), b"\n")

    def test_fuzz_corpus_leaves_the_host_answering(self):
        if not CORPUS or not os.path.isdir(CORPUS):
            self.skipTest("no corpus")
        # From addresses of their own: an address holds at most three sessions,
        # and closing ones may not have been seen yet.
        for i, name in enumerate(sorted(os.listdir(CORPUS))):
            with open(os.path.join(CORPUS, name), "rb") as f:
                data = f.read()
            c = Client(self.host.port, "127.0.1.%d" % (1 + i % 200))
            try:
                c.sock.sendall(data + b"\n")
                time.sleep(0.02)
            except OSError:
                pass
            c.close()
        self.assertEqual(self.a.ask(b"scpmode sstype text\n"), b"OK scpmode sstype text\n")
        fresh = Client(self.host.port)
        try:
            self.assertEqual(fresh.ask(b"\n"), b"\n")
        finally:
            fresh.close()


class RefusedPeer(unittest.TestCase):
    def test_filter_closes_the_client_unanswered(self):
        host = Host("--refuse", "127.0.0.1")
        try:
            c = Client(host.port)
            try:
                c.sock.sendall(b"scpmode sstype text\n")
            except OSError:
                pass
            self.assertTrue(c.closed_by_host(3.0))
            self.assertEqual(c.buffer, b"")
            c.close()
        finally:
            host.close()


if __name__ == "__main__":
    HOST = sys.argv[1]
    CORPUS = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=[sys.argv[0], "-v"])
