// Watches points of the X screen until each shows its colour, and prints how
// long after a given moment that was: the end of a "what the user sees"
// measurement that a script starts with a click.
//
//   bench_pixel_watch START_NS TIMEOUT_MS X,Y,RRGGBB...
//
// START_NS is CLOCK_REALTIME in nanoseconds (date +%s%N right before the
// click). Prints "shown MS" (the last point's time) and exits 0, or "timeout"
// and exits 1. It polls the screen: it is the watcher, not the program
// watched.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <time.h>

namespace {

// A channel may differ this much from the expected colour: the picture is
// stretched, and stretching blends neighbouring pixels.
constexpr int ColourTolerance = 16;
constexpr auto PollPause = std::chrono::milliseconds(1);
constexpr double NsPerMs = 1e6;

struct Point {
    int16_t x, y;
    int red, green, blue;
    bool shown = false;
};

long long realtimeNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool near(int a, int b) { return std::abs(a - b) <= ColourTolerance; }

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_pixel_watch START_NS TIMEOUT_MS X,Y,RRGGBB...\n");
        return 2;
    }
    const long long start = std::atoll(argv[1]);
    const long long timeoutNs = std::atoll(argv[2]) * 1000000LL;
    std::vector<Point> points;
    for (int i = 3; i < argc; ++i) {
        int x = 0, y = 0;
        unsigned colour = 0;
        if (std::sscanf(argv[i], "%d,%d,%x", &x, &y, &colour) != 3) {
            std::fprintf(stderr, "bench_pixel_watch: '%s' is not X,Y,RRGGBB\n", argv[i]);
            return 2;
        }
        points.push_back({int16_t(x), int16_t(y), int(colour >> 16 & 0xff), int(colour >> 8 & 0xff),
                          int(colour & 0xff)});
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_pixel_watch: no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    size_t left = points.size();
    long long last = 0;
    while (left > 0) {
        for (Point &point : points) {
            if (point.shown)
                continue;
            auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, point.x, point.y, 1, 1, ~0u);
            xcb_get_image_reply_t *reply = xcb_get_image_reply(connection, cookie, nullptr);
            if (!reply)
                continue;
            const uint8_t *pixel = xcb_get_image_data(reply); // B, G, R, pad at depth 24
            if (near(pixel[2], point.red) && near(pixel[1], point.green) && near(pixel[0], point.blue)) {
                point.shown = true;
                --left;
                last = realtimeNs();
            }
            std::free(reply);
        }
        if (left > 0 && realtimeNs() - start > timeoutNs) {
            std::printf("timeout\n");
            return 1;
        }
        if (left > 0)
            std::this_thread::sleep_for(PollPause);
    }
    std::printf("shown %.0f\n", double(last - start) / NsPerMs);
    xcb_disconnect(connection);
    return 0;
}
