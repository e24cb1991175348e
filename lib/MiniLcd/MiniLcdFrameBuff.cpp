/*
 * Builds one LCD out of a composite buffer, a stack of layers and a linked list of regions that
 * draw on those layers. Initialisation makes the composite and puts the base layer in as the first
 * child, and popup and region calls work only after that. Popups and regions are found by walking
 * their lists by id, and a failed lookup ends in a shared null object or an error status. On each
 * tick the regions run first, then the layers, and the composition comes last.
 */
#include "MiniLcd/MiniLcdFrameBuff.h"

#include "MiniLcd/BarRegion.h"
#include "MiniLcd/BitmapRegion.h"
#include "MiniLcd/TextRegion.h"
#include "MiniLcd/VirtualFrameBuff.h"
#include "MiniLcd/minilcd_heap.h"

namespace MINILCD {

// The body runs before the composite's own destructor, so the layers below are still there when
// deleteObjects hides each popup.
MiniLcdFrameBuff::~MiniLcdFrameBuff() {
    if (initialized_) deleteObjects();
}

int32_t MiniLcdFrameBuff::initialize(uint16_t width, uint16_t height, uint8_t bpp, IFrameBuffCallback* callback) {
    if (initialized_) return MINILCD_E_TWICE;
    if (CompositeFrameBuff::initialize(width, height, bpp, callback) != MINILCD_OK) return MINILCD_E_NOT_READY;
    show();
    VirtualFrameBuff* base = makeObject<VirtualFrameBuff>("VirtualFrameBuff");
    if (!base) return MINILCD_E_NO_MEMORY;
    // Id 0 is kept for this layer; makePopup and the other popup calls refuse it, so the base
    // cannot be moved, hidden or made twice through them.
    if (base->initialize(*this, 0, width, height) != MINILCD_OK) {
        // The layer is not in the child list yet, so nobody else would free it.
        destroyObject(base);
        return MINILCD_E_BASE_LAYER;
    }
    base->show();
    // It has to go in before any popup: deleteObjects spares the first child and destroys those
    // after it.
    addChild(*base);
    return MINILCD_OK;
}

int32_t MiniLcdFrameBuff::addChild(FrameBuff& child) { return CompositeFrameBuff::addChild(child); }

int32_t MiniLcdFrameBuff::run(uint32_t ms) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    for (Region* r = regions_; r; r = r->getNext()) r->run(ms);
    for (FrameBuff* layer = firstChild_; layer; layer = layer->getNext()) layer->run(ms);
    // Composing last lets the changes that regions and layers made in this tick appear in the same
    // frame.
    flush();
    return MINILCD_OK;
}

int32_t MiniLcdFrameBuff::deleteObjects() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // Regions go before the popups because each was initialised on a layer. The list head is
    // cleared first, so it does not point at a destroyed region during the loop.
    Region* r = regions_;
    regions_ = nullptr;
    while (r) {
        // The link must be read before the object that holds it is destroyed.
        Region* next = r->getNext();
        destroyObject(r);
        r = next;
    }
    if (firstChild_) {
        // Starting at the second child keeps the base layer.
        FrameBuff* layer = firstChild_->getNext();
        while (layer) {
            FrameBuff* next = layer->getNext();
            // What a shown popup covered is composed again from the layers below.
            layer->hide();
            destroyObject(layer);
            layer = next;
        }
    }
    return MINILCD_OK;
}

int32_t MiniLcdFrameBuff::setContrast(uint8_t contrast) {
    contrast_ = contrast;
    return MINILCD_OK;
}

int32_t MiniLcdFrameBuff::stopLCD() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // Stops nest: after two stops, one plain start leaves the count at 1 and the LCD still counts
    // as stopped, while a forced start clears it at once.
    ++stopCount_;
    return MINILCD_OK;
}

int32_t MiniLcdFrameBuff::startLCD(bool force) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // A plain start does not take the count below 0, so a surplus start is not saved up against a
    // later stop.
    if (force)
        stopCount_ = 0;
    else if (stopCount_ > 0)
        --stopCount_;
    return MINILCD_OK;
}

bool MiniLcdFrameBuff::isLCDRunning() const { return initialized_ && stopCount_ <= 0; }

int32_t MiniLcdFrameBuff::makePopup(uint8_t popup, uint16_t width, uint16_t height) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    VirtualFrameBuff* layer = makeObject<VirtualFrameBuff>("VirtualFrameBuff");
    if (!layer) return MINILCD_E_NO_MEMORY;
    if (layer->initialize(*this, popup, width, height) != MINILCD_OK) {
        destroyObject(layer);
        return MINILCD_E_SOME_FAILED;
    }
    // From here the layer belongs to the child list. It was not shown, so it stays out of sight
    // until showPopup.
    return addChild(*layer);
}

FrameBuff& MiniLcdFrameBuff::getFrameBuff(uint8_t id) const {
    if (initialized_)
        for (FrameBuff* layer = firstChild_; layer; layer = layer->getNext())
            if (layer->getFrameId() == id) return *layer;
    return gNullFrameBuff;
}

Region& MiniLcdFrameBuff::getRegion(uint8_t id) const {
    if (initialized_)
        for (Region* r = regions_; r; r = r->getNext())
            if (r->getId() == id) return *r;
    return gNullRegion;
}

// Turns the null object into a null pointer, so callers need one test for a missing popup. The
// cast is needed because the list holds plain FrameBuff pointers, while moving and animating
// belong to VirtualFrameBuff.
VirtualFrameBuff* MiniLcdFrameBuff::popupLayer(uint8_t popup) const {
    FrameBuff& layer = getFrameBuff(popup);
    return layer.isNull() ? nullptr : dynamic_cast<VirtualFrameBuff*>(&layer);
}

int32_t MiniLcdFrameBuff::movePopup(uint8_t popup, short x, short y) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    VirtualFrameBuff* layer = popupLayer(popup);
    if (!layer) return MINILCD_E_NOT_FOUND;
    return layer->move(x, y) == MINILCD_OK ? MINILCD_OK : MINILCD_E_NOT_READY;
}

int32_t MiniLcdFrameBuff::showPopup(uint8_t popup) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    VirtualFrameBuff* layer = popupLayer(popup);
    if (!layer) return MINILCD_E_NOT_FOUND;
    return layer->show() == MINILCD_OK ? MINILCD_OK : MINILCD_E_NOT_READY;
}

int32_t MiniLcdFrameBuff::hidePopup(uint8_t popup) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    VirtualFrameBuff* layer = popupLayer(popup);
    if (!layer) return MINILCD_E_NOT_FOUND;
    return layer->hide() == MINILCD_OK ? MINILCD_OK : MINILCD_E_NOT_READY;
}

int32_t MiniLcdFrameBuff::animatePopup(uint8_t popup, short x, short y, TimeLine::TIMELINE_TYPE curve,
                                       uint16_t durationMs, uint8_t loops, bool reverse) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    VirtualFrameBuff* layer = popupLayer(popup);
    if (!layer) return MINILCD_E_NOT_READY;
    return layer->animate(x, y, curve, durationMs, loops, reverse) == MINILCD_OK ? MINILCD_OK : MINILCD_E_NOT_READY;
}

int32_t MiniLcdFrameBuff::makeRegion(uint8_t region, uint8_t frame, REGIONTYPE type, uint8_t textLength, short x,
                                     short y, uint16_t width, uint16_t height) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // Frame 0 is valid here, which puts the region on the base layer.
    FrameBuff& layer = getFrameBuff(frame);
    if (layer.isNull()) return MINILCD_E_NOT_FOUND;
    Region* made = nullptr;
    switch (type) {
        case REGIONTYPE_TEXT: {
            TextRegion* text = makeObject<TextRegion>("TextRegion");
            // One more than textLength, so 0 still asks for 1 and 255 asks for 256 without
            // wrapping.
            if (text) text->makeBuffer((unsigned long)textLength + 1);
            made = text;
            break;
        }
        case REGIONTYPE_BITMAP: {
            BitmapRegion* bitmap = makeObject<BitmapRegion>("BitmapRegion");
            if (bitmap) bitmap->makeBuffer(width, height);
            made = bitmap;
            break;
        }
        case REGIONTYPE_BAR:
            made = makeObject<BarRegion>("BarRegion");
            break;
        default:
            return MINILCD_E_RANGE;
    }
    if (!made) return MINILCD_E_NO_MEMORY;
    if (made->initialize(layer, region, x, y, width, height) != MINILCD_OK) {
        // Not linked into the list yet, so it is freed here.
        destroyObject(made);
        return MINILCD_E_RANGE;
    }
    if (!regions_) {
        regions_ = made;
    } else {
        // Appending keeps the list in creation order, which is the order run ticks the regions; of
        // two regions with the same id, getRegion finds the older.
        Region* last = regions_;
        while (last->getNext()) last = last->getNext();
        last->addNext(*made);
    }
    return MINILCD_OK;
}

}  // namespace MINILCD
