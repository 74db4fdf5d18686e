/*
 * Assembles big-endian integers from single bytes and gives IO_CharDecoder this same object to
 * read strings from. The integer reads take their bytes through the virtual Read(), so a derived
 * stream that overrides it feeds them too. A missing source answers -1 just as an exhausted one
 * does, and the integer reads turn either into END_OF_INPUT. Nothing here seeks back after a
 * failure, so bytes already taken stay consumed.
 */
#include "io/IO_InputDataStream.h"

#include "io/IO_CharDecoder.h"
#include "io/IO_Encoding.h"
#include "io/IO_Exception.h"

#include <cstdint>

IO_InputDataStream::~IO_InputDataStream()
{
    Close();
}

bool IO_InputDataStream::Open(IO_InputStream* source)
{
    if (!source)
        return false;
    source_ = source;
    return true;
}

void IO_InputDataStream::Close()
{
    source_ = nullptr;
}

int IO_InputDataStream::Read()
{
    return source_ ? source_->Read() : -1;
}

int IO_InputDataStream::Read(void* buf, int n)
{
    return source_ ? source_->Read(buf, n) : -1;
}

int IO_InputDataStream::PeekRead()
{
    return source_ ? source_->PeekRead() : -1;
}

int IO_InputDataStream::PeekRead(void* buf, int n)
{
    return source_ ? source_->PeekRead(buf, n) : -1;
}

int IO_InputDataStream::Seek(int offset, int origin)
{
    return source_ ? source_->Seek(offset, origin) : -1;
}

int IO_InputDataStream::Skip(int n)
{
    return source_ ? source_->Skip(n) : -1;
}

int IO_InputDataStream::GetPosition()
{
    return source_ ? source_->GetPosition() : -1;
}

int IO_InputDataStream::GetInputSize()
{
    return source_ ? source_->GetInputSize() : -1;
}

int IO_InputDataStream::ReadByte()
{
    const int byte = Read();
    if (byte == -1)
        throw IO_Exception(IO_Exception::END_OF_INPUT);
    return byte;
}

short IO_InputDataStream::ReadShort()
{
    // Separate statements fix the order of the two reads; as operands of one expression they could
    // be evaluated in either order.
    const int high = Read();
    const int low = Read();
    if (high == -1 || low == -1)
        throw IO_Exception(IO_Exception::END_OF_INPUT);
    // The bytes 0xFF and 0xFE join to 0xFFFE, which as a short is -2.
    return static_cast<short>(static_cast<uint16_t>((high << 8) | low));
}

int IO_InputDataStream::ReadInt()
{
    const int b0 = Read();
    const int b1 = Read();
    const int b2 = Read();
    const int b3 = Read();
    if (b0 == -1 || b1 == -1 || b2 == -1 || b3 == -1)
        throw IO_Exception(IO_Exception::END_OF_INPUT);
    // The bytes are made unsigned before the shift, because a first byte of 0x80 or more would not
    // fit a signed int once moved up by 24.
    const uint32_t value = (static_cast<uint32_t>(b0) << 24) | (static_cast<uint32_t>(b1) << 16) |
                           (static_cast<uint32_t>(b2) << 8) | static_cast<uint32_t>(b3);
    return static_cast<int32_t>(value);
}

long long IO_InputDataStream::ReadInt64()
{
    const uint32_t high = static_cast<uint32_t>(ReadInt());
    const uint32_t low = static_cast<uint32_t>(ReadInt());
    // The low half stays unsigned so that its top bit is not spread over the high half: high 0 and
    // low 0xFFFFFFFF give 4294967295, not -1.
    return static_cast<long long>((static_cast<uint64_t>(high) << 32) | low);
}

std::wstring IO_InputDataStream::ReadString(int encoding)
{
    std::wstring text;
    bool ok = false;
    switch (encoding) {
    case IO_ENCODING_ASCII: ok = IO_CharDecoder::ReadASCII(this, text); break;
    case IO_ENCODING_UNICODE: ok = IO_CharDecoder::ReadUNICODE(this, text); break;
    case IO_ENCODING_BIG_ENDIAN_UNICODE: ok = IO_CharDecoder::ReadBigEndianUNICODE(this, text); break;
    case IO_ENCODING_UTF8: ok = IO_CharDecoder::ReadUTF8(this, text); break;
    default: break;
    }
    // An unknown encoding number and a decoder that returns false both end here with the same
    // code.
    if (!ok)
        throw IO_Exception(IO_Exception::BAD_ENCODING);
    return text;
}

int IO_InputDataStream::ReadFull(void* buf, int n)
{
    // Nothing to read is always satisfied, even by an empty ring buffer that answers -1.
    if (n == 0)
        return 0;
    // A negative n is caught first and never reaches the source. A short count throws as well.
    if (n < 0 || Read(buf, n) != n)
        throw IO_Exception(IO_Exception::END_OF_INPUT);
    return n;
}
