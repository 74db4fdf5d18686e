/*
 * Splits integers into bytes, most significant first, and gives IO_CharEncoder this same object to
 * write strings through. The integer writes all go through WriteBigEndian, which hands single
 * bytes directly to sink_ and not to the virtual Write. When a byte is refused the exception stops
 * the value midway, and the bytes already accepted are not taken back.
 */
#include "io/IO_OutputDataStream.h"

#include "io/IO_CharEncoder.h"
#include "io/IO_Encoding.h"
#include "io/IO_Exception.h"

IO_OutputDataStream::~IO_OutputDataStream()
{
    Close();
}

bool IO_OutputDataStream::Open(IO_OutputStream* sink)
{
    if (!sink)
        return false;
    sink_ = sink;
    return true;
}

void IO_OutputDataStream::Close()
{
    sink_ = nullptr;
}

int IO_OutputDataStream::Write(int byte)
{
    return sink_ ? sink_->Write(byte) : -1;
}

int IO_OutputDataStream::Write(const void* buf, int n)
{
    return sink_ ? sink_->Write(buf, n) : -1;
}

int IO_OutputDataStream::GetOutputSize()
{
    return sink_ ? sink_->GetOutputSize() : -1;
}

void IO_OutputDataStream::WriteByte(char value)
{
    WriteBigEndian(static_cast<unsigned char>(value), 1);
}

void IO_OutputDataStream::WriteShort(short value)
{
    WriteBigEndian(static_cast<unsigned short>(value), 2);
}

void IO_OutputDataStream::WriteInt(int value)
{
    WriteBigEndian(static_cast<unsigned int>(value), 4);
}

void IO_OutputDataStream::WriteInt64(long long value)
{
    WriteBigEndian(static_cast<unsigned long long>(value), 8);
}

void IO_OutputDataStream::WriteString(const std::wstring& text, int encoding)
{
    bool ok = false;
    switch (encoding) {
    case IO_ENCODING_ASCII: ok = IO_CharEncoder::WriteASCII(this, text); break;
    case IO_ENCODING_UNICODE: ok = IO_CharEncoder::WriteUNICODE(this, text); break;
    case IO_ENCODING_BIG_ENDIAN_UNICODE: ok = IO_CharEncoder::WriteBigEndianUNICODE(this, text); break;
    case IO_ENCODING_UTF8: ok = IO_CharEncoder::WriteUTF8(this, text); break;
    default: break;
    }
    // An unknown encoding number and an encoder that returns false are reported with the same
    // code.
    if (!ok)
        throw IO_Exception(IO_Exception::BAD_ENCODING);
}

int IO_OutputDataStream::WriteFull(const void* buf, int n)
{
    // Nothing to write is always satisfied, even by a full ring buffer that answers -1.
    if (n == 0)
        return 0;
    // Without a sink Write gives -1, which is not n, so this throws where the integer writes
    // silently do nothing. A partly accepted block throws as well.
    if (n < 0 || Write(buf, n) != n)
        throw IO_Exception(IO_Exception::WRITE_REFUSED);
    return n;
}

void IO_OutputDataStream::WriteBigEndian(unsigned long long value, int bytes)
{
    if (!sink_)
        return;
    // For two bytes the shift is 8 and then 0, so 0x1234 goes out as 0x12, 0x34. The shift has to
    // be signed, since the loop ends when it drops to -8.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        if (sink_->Write(static_cast<int>((value >> shift) & 0xFF)) != 1)
            throw IO_Exception(IO_Exception::WRITE_REFUSED);
}
