"""Report clients of the console's "V2IServer" on 127.0.0.1:49312.

  v2i_clients.py sessions            two sessions are served, a third is refused
  v2i_clients.py file NAME BYTESFILE ESCAPE
                                     NAME read in 512-byte blocks equals BYTESFILE;
                                     ESCAPE, a name that leaves the folder, is refused
  v2i_clients.py outside             a client from 127.0.0.2 is closed unanswered

Exit status 0 when the console behaved so; the reason on standard error
otherwise.
"""
import base64
import socket
import sys
import time

PORT = 49312


class Client:
    def __init__(self, source=None):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        if source:
            self.sock.bind((source, 0))
        self.sock.connect(("127.0.0.1", PORT))
        self.buffer = b""
        self.received = 0
        self.closed = False

    def send(self, line):
        try:
            self.sock.sendall((line + "\n").encode("ascii"))
        except OSError:
            self.closed = True

    def _read(self, timeout):
        self.sock.settimeout(timeout)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            return False
        except OSError:
            data = b""
        if not data:
            self.closed = True
            return False
        self.received += len(data)
        self.buffer += data
        return True

    def line(self, prefix, seconds=5.0):
        """The next line beginning with prefix, or None."""
        until = time.monotonic() + seconds
        while True:
            while b"\n" in self.buffer:
                text, self.buffer = self.buffer.split(b"\n", 1)
                text = text.decode("utf-8", "replace")
                if text.startswith(prefix):
                    return text
            left = until - time.monotonic()
            if left <= 0 or not self._read(left):
                return None

    def closed_within(self, seconds):
        until = time.monotonic() + seconds
        while not self.closed:
            left = until - time.monotonic()
            if left <= 0:
                return False
            self._read(left)
        return True


def fail(reason):
    sys.stderr.write("v2i_clients: " + reason + "\n")
    sys.exit(1)


def sessions():
    a, b = Client(), Client()
    for name, c in (("first", a), ("second", b)):
        c.send("devinfo protocolver")
        if c.line("OK devinfo protocolver") is None:
            fail("the %s session was not served" % name)
    third = Client()
    third.send("devinfo protocolver")
    if not third.closed_within(5):
        fail("a third connection stayed open")
    if third.received:
        fail("a third connection was answered")
    a.send("devinfo protocolver")
    if a.line("OK devinfo protocolver") is None:
        fail("the first session ended with the refused third")


def read_file(name, bytes_file, escape):
    with open(bytes_file, "rb") as f:
        wanted = f.read()
    c = Client()
    c.send("fopenr " + name)
    opened = c.line("OK fopenr")
    if opened is None:
        fail("fopenr was not answered OK")
    if opened.split()[3] != str(len(wanted)):
        fail("fopenr reports the size " + opened.split()[3])
    got = b""
    for start in range(0, len(wanted), 512):
        c.send("fread %s %d 512" % (name, start))
        reply = c.line("OK fread")
        if reply is None:
            fail("fread %d was not answered OK" % start)
        fields = reply.split()
        block = base64.b64decode(fields[7])
        if fields[3] != str(start) or fields[4] != str(len(block)):
            fail("fread %d answered %s" % (start, reply[:80]))
        got += block
    c.send("fclose " + name)
    if c.line("OK fclose") is None:
        fail("fclose was not answered OK")
    if got != wanted:
        fail("the %d bytes read differ from the file's %d" % (len(got), len(wanted)))
    for word in ("fopenr " + escape, "fopenw %s %d 0" % (escape, len(wanted))):
        c.send(word)
        reply = c.line("", 5.0)
        if reply is None or not reply.startswith("ERROR") or "AccessDenied" not in reply:
            fail("%s answered %s" % (word, reply))


def outside():
    c = Client("127.0.0.2")
    c.send("devinfo protocolver")
    if not c.closed_within(5):
        fail("a client from 127.0.0.2 stayed connected")
    if c.received:
        fail("a client from 127.0.0.2 was answered")


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "sessions":
        sessions()
    elif mode == "file":
        read_file(sys.argv[2], sys.argv[3], sys.argv[4])
    elif mode == "outside":
        outside()
    else:
        fail("unknown mode " + mode)
