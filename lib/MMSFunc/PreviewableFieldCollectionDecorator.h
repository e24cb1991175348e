// A field collection over another one that can switch the fields stored in
// scenes to private copies of their live values, so that a reader can look
// at the copies while the live fields stay untouched.
//
// A base: fieldInfo, fieldNum and releaseAll stay for the concrete class to
// supply (for example by forwarding to the wrapped collection). Not locked;
// its owner uses it from one thread.
#ifndef MMSFUNC_PREVIEWABLEFIELDCOLLECTIONDECORATOR_H
#define MMSFUNC_PREVIEWABLEFIELDCOLLECTIONDECORATOR_H

#include <vector>

#include "MMSFunc/FieldCollection.h"

namespace MMSFUNC {

class PreviewableFieldCollectionDecorator : public FieldCollection {
public:
    explicit PreviewableFieldCollectionDecorator(FieldCollection* collection);
    PreviewableFieldCollectionDecorator(const PreviewableFieldCollectionDecorator& other);
    PreviewableFieldCollectionDecorator& operator=(const PreviewableFieldCollectionDecorator& other);
    ~PreviewableFieldCollectionDecorator() override;

    // Makes one preview copy (root "Root") of every field that is in scenes;
    // when one cannot be made, everything is cleared and 0x80000000 returned.
    kerr_t initialize(FieldCollection* collection);
    void clear();
    kerr_t preview(bool on) {
        m_Preview = on;
        return 0;
    }
    bool isPreviewMode() const { return m_Preview; }

    // In preview mode the preview copy (null for a field not in scenes),
    // otherwise the wrapped collection's field; null when nothing is wrapped
    // or the index is out of its range.
    MMS::IField* field(unsigned int index) override;

    FieldCollection* wrapped() const { return m_Collection; }

private:
    void deletePreviews();

    FieldCollection* m_Collection;
    std::vector<MMS::IField*> m_Previews;
    bool m_Preview;
};

}  // namespace MMSFUNC

#endif
