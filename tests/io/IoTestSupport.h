// Small helpers shared by the stream library's tests.
#pragma once

#include "io/IO_Exception.h"
#include "io/IO_InputStream.h"
#include "io/IO_OutputStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The bytes of an output buffer's valid region.
template <typename Buffer>
Bytes validBytes(const Buffer& buffer, int size)
{
    const auto* base = reinterpret_cast<const uint8_t*>(buffer.GetBase());
    return Bytes(base, base + size);
}

// Runs f and gives the code of the IO_Exception it throws; fails the test when it throws none.
template <typename F>
int thrownCode(F f)
{
    try {
        f();
    } catch (const IO_Exception& e) {
        return e.code;
    }
    ADD_FAILURE() << "no IO_Exception thrown";
    return 0;
}

// A byte source that cannot seek, over a fixed list of bytes.
class SequenceStream : public IO_InputStream {
public:
    explicit SequenceStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    using IO_InputStream::Read;
    int Read() override { return next_ < bytes_.size() ? bytes_[next_++] : -1; }
    size_t consumed() const { return next_; }

private:
    Bytes bytes_;
    size_t next_ = 0;
};

// A byte sink that accepts a fixed number of bytes and then answers refusal with a chosen result.
class LimitedSink : public IO_OutputStream {
public:
    LimitedSink(size_t limit, int refusal) : limit_(limit), refusal_(refusal) {}
    using IO_OutputStream::Write;
    int Write(int byte) override
    {
        if (bytes.size() >= limit_)
            return refusal_;
        bytes.push_back(static_cast<uint8_t>(byte));
        return 1;
    }
    Bytes bytes;

private:
    size_t limit_;
    int refusal_;
};
