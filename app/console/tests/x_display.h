// The X server a test runs on, seen as a window manager and a screen reader
// see it: a program's window found by its process, the window's pixels as
// the server holds them (what the user sees, not what the program would
// draw now), and the close request a window manager sends for its title
// bar's close button. Over xcb; without a display nothing is found.
#ifndef APP_CONSOLE_TESTS_X_DISPLAY_H
#define APP_CONSOLE_TESTS_X_DISPLAY_H

#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

#include <xcb/xcb.h>

#include <QImage>

#include <cstdint>
#include <memory>

namespace onlinetest {

class XDisplay {
public:
    XDisplay() {
        if (getenv("DISPLAY") == nullptr) return;
        int screen = 0;
        m_C = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(m_C) != 0) {
            xcb_disconnect(m_C);
            m_C = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_C));
        for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
        if (it.rem > 0) m_Root = it.data->root;
    }
    ~XDisplay() {
        if (m_C != nullptr) xcb_disconnect(m_C);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return m_C != nullptr && m_Root != 0; }

    // The largest shown top-level window of the process (its _NET_WM_PID);
    // 0 when it has none.
    xcb_window_t windowOf(pid_t pid) {
        if (!ok()) return 0;
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(m_C, xcb_query_tree(m_C, m_Root), nullptr), &free);
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        xcb_window_t best = 0;
        long bestArea = 0;
        for (int i = 0; i < count; ++i) {
            const xcb_window_t w = children[i];
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
                xcb_get_window_attributes_reply(m_C, xcb_get_window_attributes(m_C, w), nullptr), &free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
                xcb_get_property_reply(m_C, xcb_get_property(m_C, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &free);
            if (!property || xcb_get_property_value_length(property.get()) != 4 ||
                *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) != (uint32_t)pid)
                continue;
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
                xcb_get_geometry_reply(m_C, xcb_get_geometry(m_C, w), nullptr), &free);
            if (!geometry) continue;
            const long area = (long)geometry->width * geometry->height;
            if (area > bestArea) {
                best = w;
                bestArea = area;
            }
        }
        return best;
    }

    // The window's pixels as the server holds them; null when it cannot be
    // read (gone, or not a 24-bit picture of 32-bit pixels).
    QImage picture(xcb_window_t window) {
        if (!ok() || window == 0) return QImage();
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(m_C, xcb_get_geometry(m_C, window), nullptr), &free);
        if (!geometry || geometry->depth != 24) return QImage();
        const int w = geometry->width, h = geometry->height;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
            xcb_get_image_reply(m_C, xcb_get_image(m_C, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, w, h, ~0u), nullptr),
            &free);
        if (!image || xcb_get_image_data_length(image.get()) != w * h * 4) return QImage();
        QImage out(w, h, QImage::Format_RGB32);
        const uint32_t* from = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
        for (int y = 0; y < h; ++y) {
            uint32_t* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) line[x] = from[y * w + x] | 0xff000000u;
        }
        return out;
    }

    // WM_DELETE_WINDOW, as a window manager asks a window to close.
    bool askToClose(xcb_window_t window) {
        if (!ok() || window == 0) return false;
        xcb_client_message_event_t e;
        memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = atom("WM_PROTOCOLS");
        e.data.data32[0] = atom("WM_DELETE_WINDOW");
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_C, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        return xcb_flush(m_C) > 0;
    }

private:
    xcb_atom_t atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(m_C, xcb_intern_atom(m_C, 0, (uint16_t)strlen(name), name), nullptr), &free);
        return reply ? reply->atom : (xcb_atom_t)XCB_ATOM_NONE;
    }

    xcb_connection_t* m_C = nullptr;
    xcb_window_t m_Root = 0;
};

}  // namespace onlinetest

#endif
