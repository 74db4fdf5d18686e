// IO_OutputStream: the abstract byte sink. A byte write succeeds when it returns 1.
#pragma once

class IO_OutputStream {
public:
    virtual ~IO_OutputStream();
    virtual int Write(int byte) = 0;                 // the low 8 bits; 1 on success
    virtual int Write(const void* buf, int n);       // byte by byte until a refusal; the count accepted
    virtual int GetOutputSize();                     // -1 when the stream cannot tell
};
