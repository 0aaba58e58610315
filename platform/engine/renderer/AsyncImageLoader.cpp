/*
 * Feeds image files to a background thread through a queue guarded by one mutex. load queues a
 * request and wakes the thread, which decodes into the request's image and calls back with the
 * result.
 */
#include "engine/renderer/AsyncImageLoader.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/Image.h"

namespace engine {

namespace {

bool decode_file(const std::string& path, Image* image) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return image->initWithImageData(bytes.data(), bytes.size());
}

}  // namespace

AsyncImageLoader::~AsyncImageLoader() {
    {
        std::lock_guard<std::mutex> lock(_lock);
        _stopping = true;
    }
    _wake.notify_one();
    // A loader that was never asked for anything has no thread to join.
    if (_thread.joinable()) _thread.join();
}

void AsyncImageLoader::load(const std::string& fullPath, Loaded loaded) {
    // The image is a Ref: made here, on the main thread, and released there by its last holder.
    std::shared_ptr<Image> image(new Image(), [](Image* made) { made->release(); });
    {
        std::lock_guard<std::mutex> lock(_lock);
        _requests.push_back({fullPath, std::move(image), std::move(loaded)});
        // The thread starts with the first request; the lock keeps it from taking that request
        // before this block ends.
        if (!_thread.joinable()) _thread = std::thread(&AsyncImageLoader::run, this);
    }
    _wake.notify_one();
}

void AsyncImageLoader::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(_lock);
            _wake.wait(lock, [this] { return _stopping || !_requests.empty(); });
            // Stopping is checked before the queue, so waiting requests get no callback.
            if (_stopping) return;
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        // Runs without the lock, so load need not wait for a decode. An empty path still gets its
        // callback, with false.
        const bool decoded = !request.path.empty() && decode_file(request.path, request.image.get());
        request.loaded(std::move(request.image), decoded);
    }
}

}  // namespace engine
