/*
 * Loads textures by name and can have worker threads decode them ahead. get answers from the map,
 * or reads the file, checks its header and stores a texture that is still encoded, queueing its
 * decode if workers exist. The queue holds weak references, so it keeps no picture alive. A failed
 * load is not stored, so asking again goes back to Files.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Files.h"
#include "engine/render/ImageHeader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// Threads that decode pictures in the order they were loaded. A picture dropped before its turn is
// skipped; one whose pixels are needed before its turn is decoded by the thread that needs them.
class TextureCache::DecodeThreads {
public:
    explicit DecodeThreads(unsigned count)
    {
        try {
            for (unsigned i = 0; i < count; ++i)
                threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Threads that did start are joined here, and the empty threads_ then turns add into a
            // no-op.
            stop();   // no threads here: pictures are decoded where they are needed
        }
    }
    ~DecodeThreads() { stop(); }
    DecodeThreads(const DecodeThreads&) = delete;
    DecodeThreads& operator=(const DecodeThreads&) = delete;

    void add(std::weak_ptr<PictureDecode> decode)
    {
        if (threads_.empty())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(decode));
        }
        wake_.notify_one();
    }

private:
    void work()
    {
        for (;;) {
            std::shared_ptr<PictureDecode> decode;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Stopping wins over queued work; pictures left in the queue are decoded when
                // their pixels are asked for.
                if (stopping_)
                    return;
                decode = queue_.front().lock();
                queue_.pop_front();
            }
            // Run outside the lock, so other workers and add can go on; the shared pointer keeps
            // the decode alive if its texture goes meanwhile.
            if (decode)
                decode->run();
        }
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
        // Lets the destructor call stop again after a failed start without joining a thread twice.
        threads_.clear();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PictureDecode>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

TextureCache::TextureCache() = default;
// Defaulted here, where DecodeThreads is complete, as unique_ptr needs to delete it. ahead_ is
// destroyed before textures_, so the workers are joined first.
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& name)
{
    if (Texture* texture = textures_.find(name))
        return texture;
    Files& files = Files::shared();
    std::string path;
    std::vector<uint8_t> bytes;
    ImageHeader header;
    if (!files.locate(name, path) || !Files::readFile(path, bytes) ||
        !readImageHeader(bytes.data(), bytes.size(), header)) {
        files.reportUnusable(name);
        return nullptr;
    }
    Texture* texture = Texture::createEncoded(std::move(bytes), header, path, name);
    if (ahead_)
        ahead_->add(texture->pendingDecode());
    textures_.set(name, texture);
    return texture;
}

void TextureCache::decodeAhead(unsigned threads)
{
    // Waits for decodes in progress. The old queue is not passed on to the new threads.
    ahead_.reset();
    if (threads > 0)
        ahead_ = std::make_unique<DecodeThreads>(threads);
}

void TextureCache::remove(const std::string& name)
{
    textures_.remove(name);
}

void TextureCache::remove(Texture* texture)
{
    for (const auto& entry : textures_) {
        if (entry.second.get() == texture) {
            // The key is copied because entry belongs to the element being removed, and the loop
            // ends at once, so its iterator is not used afterwards.
            textures_.remove(std::string(entry.first));
            return;
        }
    }
}

std::size_t TextureCache::removeUnused()
{
    return textures_.removeUnused();
}

void TextureCache::clear()
{
    textures_.clear();
}

} // namespace engine
