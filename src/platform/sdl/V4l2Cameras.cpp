/*
 * Finds the V4L2 capture devices of a Linux machine and streams pictures from a chosen one.
 * Listing probes the /dev/video nodes and remembers the paths of the usable ones, so an index
 * given to `open` refers to that list. Opening builds a feed, which negotiates a format, maps the
 * driver's buffers and starts a worker thread. The worker converts filled buffers into `_captured`
 * under the lock and hands them back to the driver; `latest` swaps that picture into `_shown` for
 * the caller. Closing joins the worker before the buffers are unmapped.
 */
#include "platform/sdl/V4l2Cameras.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/Sound.h"

namespace platform::sdl {
namespace {

// Repeats a call that a signal interrupted; other failures come back as -1 with errno set.
int xioctl(int fd, unsigned long request, void* arg)
{
    int r = 0;
    do {
        r = ioctl(fd, request, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

std::uint8_t clamp(int v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

/// YUYV (4:2:2, two pixels in four bytes) to RGBA, BT.601 limited range.
void yuyvToRgba(const std::uint8_t* in, int width, int height, std::uint8_t* out)
{
    // Two pixels share one U and one V, so each step reads four bytes and writes eight.
    const std::size_t pairs = static_cast<std::size_t>(width) * height / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const int y0 = in[0] - 16;
        const int u = in[1] - 128;
        const int y1 = in[2] - 16;
        const int v = in[3] - 128;
        for (int y : {y0, y1}) {
            // The factors are scaled by 256, and the added 128 rounds before the shift. With
            // neutral chroma, a luma of 235 gives (298 * 219 + 128) >> 8 = 255 and 16 gives 0; a
            // luma of 255 gives 278, which is why the results are clamped.
            const int c = 298 * y;
            out[0] = clamp((c + 409 * v + 128) >> 8);
            out[1] = clamp((c - 100 * u - 208 * v + 128) >> 8);
            out[2] = clamp((c + 516 * u + 128) >> 8);
            out[3] = 255;
            out += 4;
        }
        in += 4;
    }
}

class V4l2Feed : public CameraFeed {
public:
    V4l2Feed(const std::string& path, int width, int height, int fps)
    {
        // Non-blocking, so taking a buffer never stalls the worker; the waiting is done in `poll`.
        _fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (_fd < 0) {
            throw MediaError("Camera.open()", "Cannot open", path + ": " + std::strerror(errno));
        }
        try {
            configure(path, width, height, fps);
        } catch (...) {
            // The destructor does not run when a constructor throws, so the descriptor and the
            // buffers mapped so far are released here.
            release();
            throw;
        }
        // Started last, because the worker uses the size, buffers and pictures that `configure`
        // sets up.
        _worker = std::thread([this] { capture(); });
    }
    ~V4l2Feed() override { close(); }

    [[nodiscard]] int width() const override { return _width; }
    [[nodiscard]] int height() const override { return _height; }
    // Gives null until the first frame has arrived. The worker writes only to `_captured`, so the
    // returned picture stays unchanged until a later call swaps in a fresh one.
    const Pixels* latest() override
    {
        std::lock_guard guard(_lock);
        if (_fresh) {
            std::swap(_shown.rgba, _captured.rgba);
            _fresh = false;
            ++_serial;
        }
        return _serial > 0 ? &_shown : nullptr;
    }
    [[nodiscard]] std::uint64_t serial() const override { return _serial; }
    void close() override
    {
        // The worker reads the mapped buffers and the descriptor, so it has to end before
        // `release`. A second call does nothing: the thread is no longer joinable and `_fd` is -1.
        _quit = true;
        if (_worker.joinable()) {
            _worker.join();
        }
        release();
    }

private:
    void configure(const std::string& path, int width, int height, int fps)
    {
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = static_cast<std::uint32_t>(width);
        format.fmt.pix.height = static_cast<std::uint32_t>(height);
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        format.fmt.pix.field = V4L2_FIELD_NONE;
        // The driver may change what was asked for. Another pixel format is refused, as the
        // conversion reads only YUYV; another size is accepted and taken over below.
        if (xioctl(_fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
            throw MediaError("Camera.open()", "No YUYV mode", path);
        }
        _width = static_cast<int>(format.fmt.pix.width);
        _height = static_cast<int>(format.fmt.pix.height);
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The time per frame is a fraction of a second: 15 frames a second become 1/15, and a rate
        // of zero or less becomes 1/20.
        parm.parm.capture.timeperframe = {1, static_cast<std::uint32_t>(fps > 0 ? fps : 20)};
        xioctl(_fd, VIDIOC_S_PARM, &parm);  // A camera that keeps its own rate is fine too.

        v4l2_requestbuffers request{};
        request.count = 4;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (xioctl(_fd, VIDIOC_REQBUFS, &request) < 0 || request.count < 2) {
            throw MediaError("Camera.open()", "No capture buffers", path);
        }
        for (std::uint32_t i = 0; i < request.count; ++i) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            if (xioctl(_fd, VIDIOC_QUERYBUF, &buffer) < 0) {
                throw MediaError("Camera.open()", "No capture buffers", path);
            }
            void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, buffer.m.offset);
            if (start == MAP_FAILED) {
                throw MediaError("Camera.open()", "Cannot map", path);
            }
            // Recorded before it is queued, so that `release` unmaps it if queueing fails.
            _buffers.push_back({start, buffer.length});
            if (xioctl(_fd, VIDIOC_QBUF, &buffer) < 0) {
                throw MediaError("Camera.open()", "Cannot queue", path);
            }
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(_fd, VIDIOC_STREAMON, &type) < 0) {
            throw MediaError("Camera.open()", "Cannot start", path);
        }
        const std::size_t bytes = static_cast<std::size_t>(_width) * _height * 4;
        _captured = {_width, _height, std::vector<std::uint8_t>(bytes)};
        _shown = {_width, _height, std::vector<std::uint8_t>(bytes)};
    }

    void capture()
    {
        while (!_quit) {
            pollfd p{_fd, POLLIN, 0};
            // The timeout of 100 ms limits how long an idle worker takes to notice `_quit`, and so
            // how long `close` waits for it.
            if (poll(&p, 1, 100) <= 0) {
                continue;
            }
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (xioctl(_fd, VIDIOC_DQBUF, &buffer) < 0) {
                continue;
            }
            // The conversion reads two bytes for each pixel, 614400 for 640 x 480. A shorter frame
            // is dropped and the picture before it stays.
            if (buffer.bytesused >= static_cast<std::uint32_t>(_width * _height * 2)) {
                std::lock_guard guard(_lock);
                yuyvToRgba(static_cast<const std::uint8_t*>(_buffers[buffer.index].start), _width, _height,
                           _captured.rgba.data());
                _fresh = true;
            }
            // The buffer goes back after a dropped frame too, or the driver would run out of
            // buffers to fill.
            xioctl(_fd, VIDIOC_QBUF, &buffer);
        }
    }

    void release()
    {
        if (_fd < 0) {
            return;
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        xioctl(_fd, VIDIOC_STREAMOFF, &type);
        for (const auto& b : _buffers) {
            munmap(b.start, b.length);
        }
        _buffers.clear();
        ::close(_fd);
        _fd = -1;
    }

    struct Mapped {
        void* start;
        std::size_t length;
    };
    int _fd = -1;
    int _width = 0;
    int _height = 0;
    std::vector<Mapped> _buffers;
    std::thread _worker;
    std::atomic<bool> _quit = false;
    std::mutex _lock;
    Pixels _captured;  // Written by the worker, under the lock.
    Pixels _shown;     // What `latest` gives.
    bool _fresh = false;
    // Counts the pictures `latest` has taken, not the frames captured: a frame overwritten between
    // two calls is not counted.
    std::uint64_t _serial = 0;
};

}  // namespace

std::vector<CameraInfo> V4l2Cameras::list()
{
    std::vector<CameraInfo> cameras;
    // Rebuilt together with the result, so that both have the same order and one index fits both.
    _paths.clear();
    for (int n = 0; n < 64; ++n) {
        const std::string path = "/dev/video" + std::to_string(n);
        if (!std::filesystem::exists(path)) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        v4l2_capability cap{};
        if (xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // `capabilities` describes the whole device and `device_caps` this node alone. A
            // webcam can have several nodes, and those without video capture must not be listed.
            const std::uint32_t caps =
                (cap.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? cap.device_caps : cap.capabilities;
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) != 0 && (caps & V4L2_CAP_STREAMING) != 0) {
                cameras.push_back({reinterpret_cast<const char*>(cap.card), "front"});
                _paths.push_back(path);
            }
        }
        ::close(fd);
    }
    return cameras;
}

base::Ref<CameraFeed> V4l2Cameras::open(std::size_t index, int width, int height, int fps)
{
    if (_paths.empty()) {
        (void)list();
    }
    if (index >= _paths.size()) {
        throw MediaError("Camera.open()", "No such camera", std::to_string(index));
    }
    return base::make<V4l2Feed>(_paths[index], width, height, fps);
}

}  // namespace platform::sdl
