#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace varneqz {

// Whole skin pictures by file name, as the windows cut their controls from them. A picture is
// decoded when it is first asked for and kept until it is forgotten, so a window that is never
// shown never decodes its pictures, and one that has its cuts need not keep the whole
// pictures. User-interface thread only.
class PictureSource {
public:
    virtual ~PictureSource() = default;

    // The picture of that file, or a null image when the file does not load.
    virtual const QImage& picture(std::u16string_view file) const = 0;
    // Drops the decoded picture; a later request decodes it again. Images handed out before
    // stay valid (they share the pixels).
    virtual void forget(std::u16string_view file) const = 0;
};

// The pictures of one skin folder.
class SkinFolderPictures final : public PictureSource {
public:
    explicit SkinFolderPictures(const QString& folder);

    const QImage& picture(std::u16string_view file) const override;
    void forget(std::u16string_view file) const override;

private:
    QString folder_;
    mutable std::map<std::u16string, QImage, std::less<>> decoded_;
};

}  // namespace varneqz
