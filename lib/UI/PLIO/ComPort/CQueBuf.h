// A first-in first-out ring of bytes for a serial port's receive side: the
// bytes taken off the line wait here until a frame scan consumes them.
#ifndef UI_PLIO_COMPORT_CQUEBUF_H
#define UI_PLIO_COMPORT_CQUEBUF_H

class CQueBuf {
public:
    enum { QUE_SIZE = 8192 };

    // The arguments are kept for the callers' sake; the ring is always
    // QUE_SIZE bytes and holds at most QUE_SIZE - 1.
    CQueBuf(int, int);
    virtual ~CQueBuf() {}

    // Appends all n bytes or none; false when they do not fit.
    bool Que(const unsigned char* data, int n);
    // Takes up to max bytes from the front into out; n the number taken;
    // false when none was taken.
    bool Deque(unsigned char* out, int& n, int max);
    // Takes the front byte; false when none is queued. In line: the frame
    // scans take every byte of the line this way.
    bool DequeByte(unsigned char& out) {
        if (m_Head == m_Tail) return false;
        out = m_Buffer[m_Head];
        m_Head = m_Head + 1 == QUE_SIZE ? 0 : m_Head + 1;
        return true;
    }
    // Takes every queued byte (at most QUE_SIZE - 1); always true.
    bool Deque(unsigned char* out, int& n);
    // Copies up to max bytes from the front without taking them; false when
    // none was copied.
    bool GetQueContents(unsigned char* out, int& n, int max) const;
    int GetQueCount() const { return count(); }
    int count() const;
    int room() const { return QUE_SIZE - 1 - count(); }

private:
    unsigned char m_Buffer[QUE_SIZE];
    int m_Head = 0;  // next byte to take
    int m_Tail = 0;  // next free slot
};

#endif
