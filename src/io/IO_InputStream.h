// IO_InputStream: the abstract byte source. Bytes come back as 0..255; -1 means there is none.
#pragma once

// Seek origins, with the values of the C library's.
enum IO_SeekOrigin : int {
    IO_SEEK_SET = 0,   // from the start
    IO_SEEK_CUR = 1,   // from the current position
    IO_SEEK_END = 2,   // from the end
};

class IO_InputStream {
public:
    virtual ~IO_InputStream();
    virtual int Read() = 0;                          // the next byte, or -1
    virtual int Read(void* buf, int n);              // up to n bytes through Read(); the count stored
    virtual int PeekRead();                          // the next byte without consuming it (needs Seek back)
    virtual int PeekRead(void* buf, int n);          // up to n bytes without consuming them (needs Seek back)
    virtual int Seek(int offset, int origin);        // the new position; -1 when not seekable
    virtual int GetPosition();                       // -1 when the stream has no position
    virtual int GetInputSize();                      // -1 when the stream cannot tell
    virtual int Skip(int n);                         // Seek(n, IO_SEEK_CUR): a negative n moves back
};

// The position a seek over a memory block of size bytes lands on: the target clamped to 0..size,
// or -1 for an unknown origin.
int IO_ClampedSeekTarget(int position, int size, int offset, int origin);
