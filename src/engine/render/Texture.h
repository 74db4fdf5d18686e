// Texture: a picture the renderer can draw, the size of its image (one pixel is one design point).
// A picture from a file keeps its encoded bytes until its pixels are first needed (a renderer's
// upload): then the thread that needs them decodes it, unless a decoding thread has done so ahead
// (see TextureCache::decodeAhead). Its size comes from the file's header before that. It keeps the
// encoded bytes, so that a renderer that holds its own copy of the pixels can let them go
// (releasePixels) and have them decoded again after the GL context was lost. A picture made from
// pixels keeps them.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// PictureDecode: encoded picture bytes turned into premultiplied pixels once, by whichever thread
// comes first; a thread that asks for them while another decodes waits for it.
class PictureDecode {
public:
    explicit PictureDecode(std::shared_ptr<const std::vector<uint8_t>> encoded) : encoded_(std::move(encoded)) {}

    void run();               // decodes now, unless another thread has begun
    bool take(Image& out);    // runs or waits, then hands over the pixels; false when damaged
    bool done();              // the pixels are ready to take without waiting

private:
    enum class State { Waiting, Running, Done };
    std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Waiting;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;   // dropped once decoded
    Image image_;
    bool decoded_ = false;
};

class Texture : public Object {
public:
    // Takes straight-alpha pixels and premultiplies them.
    static Texture* create(Image image, std::string path = {});
    // A picture whose pixels stay encoded until needed; header is what readImageHeader found in
    // encoded. If decoding fails or gives another size, the texture keeps its size but has no
    // pixels (it draws nothing), and name becomes a recorded miss of Files.
    static Texture* createEncoded(std::vector<uint8_t> encoded, const ImageHeader& header, std::string path,
                                  std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& path() const { return path_; }   // the file, empty for generated pictures
    // Premultiplied RGBA, decoded first if need be; empty when the file turned out damaged.
    const Image& pixels() const;
    bool decoded() const { return !pending_; }   // the pixels are in memory (or found damaged)
    // The pixels can be had without decoding on the asking thread: decoded, or decoded ahead.
    bool ready() const { return !pending_ || pending_->done(); }
    // The decoding still to do, for a thread that decodes ahead; null once decoded.
    std::shared_ptr<PictureDecode> pendingDecode() const { return pending_; }
    void replacePixels(Image image);                    // straight alpha; marks the upload stale
    // Lets the decoded pixels of a picture from a file go; the next pixels() decodes them again.
    // A picture made from pixels, or one found damaged, keeps what it has.
    void releasePixels();

    // Renderer-side state: a handle and the context generation it belongs to.
    unsigned deviceHandle = 0;
    unsigned deviceGeneration = 0;
    unsigned version = 1;   // bumped when the pixels change
    std::shared_ptr<void> deviceObject;   // the renderer's record of the upload, dropped with the texture

private:
    friend struct Factory;
    Texture(Image image, std::string path);
    Texture(std::vector<uint8_t> encoded, const ImageHeader& header, std::string path, std::string name);

    mutable Image image_;
    mutable std::shared_ptr<PictureDecode> pending_;
    mutable std::shared_ptr<const std::vector<uint8_t>> encoded_;   // the file's bytes, for a picture from a file
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    std::string name_;   // the resource name, for a miss found when decoding
};

} // namespace engine
