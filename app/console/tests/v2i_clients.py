"""Report clients of the console's "V2IServer" on 127.0.0.1:49312.

  v2i_clients.py sessions            two sessions of two addresses are served, a third
                                     of the first address is refused; two of one
                                     address are served, a third of it in place of
                                     the quieter
  v2i_clients.py upload NAME BYTESFILE
                                     BYTESFILE written as the firmware file NAME in
                                     512-byte blocks is taken; a name that leaves the
                                     updater folder is refused, and the fault history
                                     reads back as CSV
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
    # An address holds one of the two sessions.
    a, b = Client("127.0.0.1"), Client("127.0.0.2")
    for name, c in (("first", a), ("second", b)):
        c.send("devinfo protocolver")
        if c.line("OK devinfo protocolver") is None:
            fail("the %s session was not served" % name)
    # Both taken, one an address: closed, and nobody gives way.
    third = Client("127.0.0.1")
    third.send("devinfo protocolver")
    if not third.closed_within(5):
        fail("a third connection stayed open")
    if third.received:
        fail("a third connection was answered")
    a.send("devinfo protocolver")
    if a.line("OK devinfo protocolver") is None:
        fail("the first session ended with the refused third")
    # Both of one address: a third of it takes the quieter one's place. The
    # second address leaves first; the server lets its session go before it
    # closes its end, so once its close has come back the slot is free and a
    # session of the first address is served at once.
    b.sock.shutdown(socket.SHUT_WR)
    if not b.closed_within(30):
        fail("the server kept the second session after it left")
    b.sock.close()
    c = Client("127.0.0.1")
    c.send("devinfo protocolver")
    if c.line("OK devinfo protocolver") is None:
        fail("a session of the first address was not served once the second left")
    # The first session speaks after the new one, on a later millisecond.
    time.sleep(0.05)
    a.send("devinfo protocolver")
    if a.line("OK devinfo protocolver") is None:
        fail("the first session ended")
    d = Client("127.0.0.1")
    d.send("devinfo protocolver")
    if d.line("OK devinfo protocolver") is None:
        fail("a third session of one address was not served")
    if not c.closed_within(5):
        fail("the quieter session of the address did not give way")
    a.send("devinfo protocolver")
    if a.line("OK devinfo protocolver") is None:
        fail("the session that spoke last gave way")


def scp_sum(data):
    total = 0
    for i in range(0, len(data) - 1, 2):
        total = (total + data[i] + (data[i + 1] << 8)) & 0xFFFFFFFF
    if len(data) % 2:
        total = (total + data[-1]) & 0xFFFFFFFF
    return (total + (total >> 16)) & 0xFFFF


def upload(name, bytes_file):
    with open(bytes_file, "rb") as f:
        wanted = f.read()
    path = "V2I:/firmware/" + name
    c = Client()
    c.send("fopenw %s %d %d" % (path, len(wanted), scp_sum(wanted)))
    if c.line("OK fopenw") is None:
        fail("fopenw was not answered OK")
    for start in range(0, len(wanted), 512):
        block = wanted[start:start + 512]
        encoded = base64.b64encode(block).decode()
        c.send("fwrite %s %d %d %d %d %s" % (path, start, len(block), len(encoded), scp_sum(block), encoded))
        if c.line("OK fwrite") is None:
            fail("fwrite %d was not answered OK" % start)
    c.send("fclose " + path)
    if c.line("OK fclose") is None:
        fail("fclose was not answered OK")
    for word in ("fopenw V2I:/firmware/.. 3 0",):
        c.send(word)
        reply = c.line("", 5.0)
        if reply is None or not reply.startswith("ERROR") or "AccessDenied" not in reply:
            fail("%s answered %s" % (word, reply))
    c.send("fopenr V2I:/dev/history/fault.csv")
    opened = c.line("OK fopenr")
    if opened is None:
        fail("the fault history was not opened")
    c.send("fread V2I:/dev/history/fault.csv 0 512")
    reply = c.line("OK")
    if reply is None or not base64.b64decode(reply.split()[7]).startswith(b"UUID,AbsTime,RelTime,Type,"):
        fail("the fault history reads %s" % reply)
    c.send("fclose V2I:/dev/history/fault.csv")
    if c.line("OK fclose") is None:
        fail("fclose of the fault history was not answered OK")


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
    elif mode == "upload":
        upload(sys.argv[2], sys.argv[3])
    elif mode == "outside":
        outside()
    else:
        fail("unknown mode " + mode)
