#!/usr/bin/env python3
"""The provisioning server end to end: a raw-socket station against macbar_host.

Usage: macbar_end_to_end.py HOST_PROGRAM
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HOST = None


# The tests' own ports (lib/vsock/tests/test_ports.h): below the kernel's
# ephemeral range, so no other program's outgoing connection is given one.
FIRST_PORT, LAST_PORT = 20000, 32767
_next_port = [os.getpid() * 2654435761 % (LAST_PORT - FIRST_PORT + 1)]


def next_port():
    port = FIRST_PORT + _next_port[0] % (LAST_PORT - FIRST_PORT + 1)
    _next_port[0] += 1
    return port


class Host:
    def __init__(self, product="RV8", sheet="30", idle_ms=0, held=False):
        """held: the host's millisecond counter stands still, moved by tick()."""
        self.folder = tempfile.mkdtemp(prefix="macbar-e2e-")
        # The port is taken by the host's own bind: a port another program
        # holds ends the host before "ready", and the next one is tried.
        for _ in range(50):
            self.port = next_port()
            self.proc = subprocess.Popen([HOST, self.folder, product, sheet, str(self.port), str(idle_ms)] +
                                         (["held"] if held else []),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                         text=True, bufsize=1)
            # The thread log shares standard output.
            if self.next_line(lambda l: l == "ready") is not None:
                return
            self.proc.wait()
            self.proc.stdin.close()
            self.proc.stdout.close()
        raise RuntimeError("host did not start")

    def next_line(self, wanted):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                return None
            if wanted(line.strip()):
                return line.strip()

    def tick(self):
        """Moves the held counter by the idle check's period (1000 ms); returns
        once the server has checked at the new moment."""
        self.proc.stdin.write("tick\n")
        self.proc.stdin.flush()
        line = self.next_line(lambda l: l.startswith("tick "))
        if line is None or line == "tick lost":
            raise RuntimeError("the host's idle check did not run: %s" % line)

    def read(self, count):
        """Returns once the server has read `count` bytes of the station now
        connected."""
        self.proc.stdin.write("read %d\n" % count)
        self.proc.stdin.flush()
        line = self.next_line(lambda l: l.startswith("read "))
        if line is None or line == "read lost":
            raise RuntimeError("the server did not read what was sent: %s" % line)

    def path(self, name):
        return os.path.join(self.folder, name)

    def connect(self):
        deadline = time.time() + 5
        while True:
            try:
                s = socket.create_connection(("127.0.0.1", self.port), timeout=5)
                return s
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.05)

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
        shutil.rmtree(self.folder, ignore_errors=True)


def ask(sock, data, answers=1, wait=3.0):
    """Sends bytes; returns what arrived once `answers` answers ended in "END>"
    (or after `wait` seconds)."""
    sock.sendall(data)
    got = b""
    deadline = time.time() + wait
    while got.count(b"END>") < answers and time.time() < deadline:
        sock.settimeout(max(0.01, deadline - time.time()))
        try:
            chunk = sock.recv(4096)
        except socket.timeout:
            break
        if not chunk:
            break
        got += chunk
    return got.decode("ascii")


def silent(sock, data, wait=0.3):
    return ask(sock, data, answers=1, wait=wait)


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.host = Host()
        self.sock = self.host.connect()

    def tearDown(self):
        self.sock.close()
        self.host.close()

    def test_product_name_is_padded_without_line_end(self):
        self.assertEqual(ask(self.sock, b"proname get\n"), "OK:RV8        END>")

    def test_write_read_and_clear_the_addresses(self):
        self.assertEqual(ask(self.sock, b"MACADR WRITE 2 0200000012FF\n"), "OK: END>")
        with open(self.host.path("MACAddress.env")) as f:
            self.assertEqual(f.read(), "ethaddr=02:00:00:00:12:FF\neth1addr=02:00:00:00:13:00")
        self.assertEqual(self.host.next_line(lambda l: l.startswith("mac ")), "mac ethhost0 0200000012FF")
        self.assertEqual(ask(self.sock, b"MACADR WRITE 0 0200000012FF\n"), "NG: END>")
        self.assertEqual(ask(self.sock, b"MACADR WRITE 2\n"), "NG: END>")
        self.assertEqual(ask(self.sock, b"MACADR GET ;x\n"), "OK:0200000012FF END>")
        self.assertEqual(ask(self.sock, b"MACADR CLEAR\n"), "NG: END>")
        self.assertTrue(os.path.exists(self.host.path("MACAddress.env")))
        self.assertEqual(ask(self.sock, b"MACADR CLEAR 1\n"), "OK: END>")
        self.assertFalse(os.path.exists(self.host.path("MACAddress.env")))

    def test_serial_absent_then_written(self):
        self.assertEqual(ask(self.sock, b"ESERI GET\n"), "NG: END>")
        self.assertEqual(ask(self.sock, b"ESERI WRITE abcdefghij012345\n"), "OK: END>")
        self.assertEqual(ask(self.sock, b"ESERI GET\n"), "OK:ABCDEFGHIJ012345 END>")

    def test_comments_and_word_limit(self):
        self.assertEqual(silent(self.sock, b"#MACADR CLEAR 1\n"), "")
        words19 = b"PRONAME GET" + b" w" * 17
        self.assertEqual(ask(self.sock, words19 + b"\n"), "OK:RV8        END>")
        self.assertEqual(ask(self.sock, words19 + b" w\n"), "NG: END>")

    def test_two_crlf_commands_in_one_segment_are_both_answered(self):
        self.assertEqual(ask(self.sock, b"PRONAME GET\r\nESERI GET\r\n", answers=2),
                         "OK:RV8        END>NG: END>")

    def test_nothing_is_sent_on_connection(self):
        self.assertEqual(silent(self.sock, b""), "")


def closed(sock):
    """Whether the server has closed the connection (bounded only against a
    hang)."""
    sock.settimeout(10)
    try:
        return sock.recv(16) == b""
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False


# The host's counter is held: the idle limit runs out only as the case moves
# it (Host.tick), never while the case itself stalls.
class IdleTest(unittest.TestCase):
    def test_a_silent_connection_is_closed_and_the_next_station_served(self):
        host = Host(idle_ms=300, held=True)
        try:
            first = host.connect()
            self.assertEqual(ask(first, b"PRONAME GET\n"), "OK:RV8        END>")
            host.tick()
            self.assertTrue(closed(first), "closed after the idle limit")
            first.close()
            second = host.connect()
            self.assertEqual(ask(second, b"PRONAME GET\n"), "OK:RV8        END>")
            second.close()
        finally:
            host.close()

    def test_blank_lines_do_not_hold_the_server_and_commands_do(self):
        host = Host(idle_ms=1500, held=True)
        try:
            first = host.connect()
            command, blank = b"PRONAME GET\n", b"\r# still here\n"
            self.assertEqual(ask(first, command), "OK:RV8        END>")
            # A carriage return and a comment complete no command: read
            # 1000 ms after it, they leave the station closed at 2000 ms.
            # The clock moves on only once the server has read them, else
            # the check could close the station before they count.
            host.tick()
            first.sendall(blank)
            host.read(len(command) + len(blank))
            host.tick()
            self.assertTrue(closed(first), "closed once the idle limit ran out")
            first.close()
            # A station that sends a command every check keeps its connection
            # for twice the limit and more.
            second = host.connect()
            for _ in range(4):
                self.assertEqual(ask(second, b"ESERI GET\n"), "NG: END>")
                host.tick()
            self.assertEqual(ask(second, b"PRONAME GET\n"), "OK:RV8        END>")
            second.close()
        finally:
            host.close()


class ProductRuleTest(unittest.TestCase):
    def test_rv8s_takes_one_address_only(self):
        host = Host(product="RV8S")
        try:
            sock = host.connect()
            self.assertEqual(ask(sock, b"MACADR WRITE 2 0200000012FF\n"), "NG: END>")
            self.assertEqual(ask(sock, b"PRONAME GET\n"), "OK:RV8S       END>")
            sock.close()
        finally:
            host.close()


if __name__ == "__main__":
    HOST = sys.argv.pop(1)
    unittest.main(verbosity=2)
