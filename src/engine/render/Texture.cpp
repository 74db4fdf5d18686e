/*
 * Decodes pictures on demand, at most once per PictureDecode, whichever thread gets there first. A
 * texture built from encoded bytes starts with a pending decode that a worker may run early, and
 * pixels() collects the result. releasePixels sets up a fresh decode from the kept bytes, while
 * replacePixels gives up both.
 */
#include "engine/render/Texture.h"

#include "engine/core/Files.h"

#include <utility>

namespace engine {

void PictureDecode::run()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The one caller that finds Waiting goes on, so the slow decoding below needs no lock.
        if (state_ != State::Waiting)
            return;
        state_ = State::Running;
    }
    Image image;
    const bool decoded = decodeImage(encoded_->data(), encoded_->size(), image);
    if (decoded)
        premultiplyAlpha(image);
    encoded_.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        image_ = std::move(image);
        decoded_ = decoded;
        state_ = State::Done;
    }
    finished_.notify_all();
}

bool PictureDecode::done()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

bool PictureDecode::take(Image& out)
{
    // Returns at once if another thread has begun; the wait then covers the rest of its work.
    run();
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return state_ == State::Done; });
    out = std::move(image_);
    return decoded_;
}

Texture* Texture::create(Image image, std::string path)
{
    return makeAutoreleased<Texture>(std::move(image), std::move(path));
}

Texture* Texture::createEncoded(std::vector<uint8_t> encoded, const ImageHeader& header, std::string path,
                                std::string name)
{
    return makeAutoreleased<Texture>(std::move(encoded), header, std::move(path), std::move(name));
}

Texture::Texture(Image image, std::string path) : path_(std::move(path))
{
    replacePixels(std::move(image));
    version = 1;
}

Texture::Texture(std::vector<uint8_t> encoded, const ImageHeader& header, std::string path, std::string name)
    : encoded_(std::make_shared<const std::vector<uint8_t>>(std::move(encoded))), width_(header.width),
      height_(header.height), path_(std::move(path)), name_(std::move(name))
{
    // Set here and not in the initialiser list: pending_ is declared before encoded_, so it would
    // read encoded_ before that is built.
    pending_ = std::make_shared<PictureDecode>(encoded_);
}

const Image& Texture::pixels() const
{
    if (pending_) {
        Image image;
        const bool decoded = pending_->take(image) && image.width == width_ && image.height == height_;
        pending_.reset();
        if (decoded) {
            image_ = std::move(image);
        } else {
            image_ = Image();
            // Without its bytes a damaged picture is not decoded again: releasePixels returns
            // early, and the miss is reported once.
            encoded_.reset();
            Files::shared().reportUnusable(name_);
        }
    }
    return image_;
}

void Texture::releasePixels()
{
    if (!encoded_ || pending_)
        return;
    image_ = Image();
    pending_ = std::make_shared<PictureDecode>(encoded_);
}

void Texture::replacePixels(Image image)
{
    premultiplyAlpha(image);
    // A worker in the middle of this decode holds its own reference and finishes; its result is
    // dropped.
    pending_.reset();
    encoded_.reset();
    width_ = image.width;
    height_ = image.height;
    image_ = std::move(image);
    ++version;
}

} // namespace engine
