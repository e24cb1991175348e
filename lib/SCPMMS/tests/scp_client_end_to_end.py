#!/usr/bin/env python3
"""The SCP client end to end: scp_loopback_client negotiates with scp_loopback_host.

Usage: scp_client_end_to_end.py HOST_PROGRAM CLIENT_PROGRAM
"""
import queue
import subprocess
import sys
import threading
import time
import unittest

HOST = None
CLIENT = None


class Program:
    """A program whose output lines are read in the background."""

    def __init__(self, *argv):
        self.proc = subprocess.Popen(list(argv), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.seen = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.strip())

    def wait_for(self, test, seconds=5):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                line = self.lines.get(timeout=max(0.01, deadline - time.time()))
            except queue.Empty:
                break
            self.seen.append(line)
            if test(line):
                return line
        return None

    def say(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def close(self):
        try:
            self.say("quit")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.reader.join(timeout=5)
        self.proc.stdout.close()
        return self.proc.returncode


class ClientEndToEnd(unittest.TestCase):
    def test_negotiation_meters_and_console_writes(self):
        host = Program(HOST)
        client = None
        try:
            port_line = host.wait_for(lambda l: l.startswith("port "), 10)
            self.assertIsNotNone(port_line, "host did not start")
            client = Program(CLIENT, port_line.split()[1])
            # devinfo is answered with an ERROR by this host: it still advances.
            self.assertEqual(client.wait_for(lambda l: l.startswith("negotiated")), "negotiated keepalive 5000")
            self.assertEqual(client.wait_for(lambda l: l.startswith("meter")), "meter 3 10 44 255")
            host.say("set 2 7")
            self.assertEqual(host.wait_for(lambda l: l in ("written", "refused")), "written")
            # origin 5 (the socket's user id) marked as a notification
            self.assertEqual(client.wait_for(lambda l: l.startswith("value")), "value 2 0 7 133")
            client.wait_for(lambda l: False, 0.3)
            self.assertEqual(sum(1 for l in client.seen if l.startswith("negotiated")), 1)
            self.assertEqual(client.close(), 0)
            client = None
        finally:
            if client:
                client.close()
            self.assertEqual(host.close(), 0)


if __name__ == "__main__":
    HOST, CLIENT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
