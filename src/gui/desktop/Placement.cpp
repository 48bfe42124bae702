#include "desktop/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace quantrel::gui {

namespace {

QMargins marginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QSize extent(const QMargins& margins) {
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

/// The screen at `point`, else the one nearest to it; null without screens.
const QScreen* screenNear(const QPoint& point) {
    if (const QScreen* at = QGuiApplication::screenAt(point))
        return at;
    const QScreen* nearest = nullptr;
    int distance = INT_MAX;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
        const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
        if (dx + dy < distance) {
            distance = dx + dy;
            nearest = screen;
        }
    }
    return nearest;
}

} // namespace

QPoint OntoAScreen(const QPoint& place, const QSize& size) {
    const QPoint middle = place + QPoint(size.width() / 2, size.height() / 2);
    if (QGuiApplication::screenAt(middle))
        return place;
    const QScreen* screen = screenNear(middle);
    if (!screen)
        return place;
    const QRect area = screen->geometry();
    QPoint pulled = place;
    if (place.x() < area.left())
        pulled.setX(area.left() + kScreenMargin);
    else if (place.x() + size.width() > area.right())
        pulled.setX(std::max(area.left(), area.right() + 1 - size.width() - kScreenMargin));
    if (place.y() < area.top())
        pulled.setY(area.top() + kScreenMargin);
    else if (place.y() + size.height() > area.bottom())
        pulled.setY(std::max(area.top(), area.bottom() + 1 - size.height() - kScreenMargin));
    return pulled;
}

QSize WithinTheScreen(const QSize& size, const QPoint& place) {
    const QScreen* screen = screenNear(place);
    return screen ? size.boundedTo(screen->availableGeometry().size()) : size;
}

QMargins FrameMargins(const QWidget* window, const QWidget* framedLike) {
    const QMargins own = marginsOf(window);
    if (!own.isNull() || !framedLike)
        return own;
    return marginsOf(framedLike);
}

QSize OuterSize(const QWidget* window, const QWidget* framedLike) {
    return window->size() + extent(FrameMargins(window, framedLike));
}

void MoveFrameTo(QWidget* window, const QPoint& place) {
    QWindow* handle = window->windowHandle();
    // Once framed, or before its native window exists, Qt moves a window by its frame.
    // In between (its first show) it would put the client area there: the window then
    // climbs by its title bar at every start.
    if (!handle || !window->testAttribute(Qt::WA_WState_Created) || !marginsOf(window).isNull()) {
        window->move(place);
        return;
    }
    // The widget and its native window must agree on the geometry, or the show puts
    // the widget's client geometry back.
    window->move(place);
    handle->resize(window->size());
    handle->setFramePosition(place);
}

void ResizeOuter(QWidget* window, const QSize& outer, const QWidget* framedLike) {
    window->resize(
        (outer - extent(FrameMargins(window, framedLike))).expandedTo(window->minimumSize()));
}

} // namespace quantrel::gui
