#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Image;

// One thread that reads and decodes image files in the order asked. The
// image object is made and let go of on the main thread; the loader thread
// only fills it.
class AsyncImageLoader {
public:
    // Main thread: `loaded` gets the image, decoded or empty, and whether it
    // decoded. It runs on the loader thread and must only hand both on.
    using Loaded = std::function<void(std::shared_ptr<Image>, bool)>;

    AsyncImageLoader() = default;
    // Waits for the file being read; the requests not started are dropped.
    ~AsyncImageLoader();
    AsyncImageLoader(const AsyncImageLoader&) = delete;
    AsyncImageLoader& operator=(const AsyncImageLoader&) = delete;

    void load(const std::string& fullPath, Loaded loaded);

private:
    struct Request {
        std::string path;
        std::shared_ptr<Image> image;
        Loaded loaded;
    };

    void run();

    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<Request> _requests;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
