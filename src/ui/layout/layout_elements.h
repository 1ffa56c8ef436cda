// The named elements that a layout file defines: skins, screens, forms and image packs.
#pragma once

#include "base/color.h"
#include "ui/layout/control_desc.h"

#include <memory>
#include <vector>

class VDib;

enum class LayoutElementKind { None, Frame, Layout, Form, Resource, Bitmap, Icon, Include };

struct FrLayoutElement {
    virtual ~FrLayoutElement() = default;
    virtual void Read(pugi::xml_node element) = 0;

    std::string name;
    LayoutElementKind kind = LayoutElementKind::None;
};

struct FrSkinLayer {
    int type = 0;   ///< 0 all three rows of pieces, 1 the top row, 2 the bottom row
    int pos = 0;    ///< pixels below the window's top; if negative, of the layer's bottom above the window's
    int height = 0; ///< negative for the window's height
    bool invisible = false;
};

/// The look of a frame, stretched from nine pieces per layer.
struct FrFrameSkin : FrLayoutElement {
    static constexpr size_t kMaxLayers = 8;

    void Read(pugi::xml_node element) override;

    std::string imagePack;
    uint32_t color = kWhite;
    std::vector<FrSkinLayer> layers;
};

struct FrScreenLayout : FrLayoutElement {
    void Read(pugi::xml_node element) override;

    int width = 0;
    int height = 0;
    uint32_t color = 0;
    std::string background;
    std::vector<FrControlDesc> items;
};

struct FrFormLayout : FrLayoutElement {
    void Read(pugi::xml_node element) override;

    std::string caption;     ///< as written
    std::string description; ///< translated
    int width = 0;
    int height = 0;
    FrControlDesc frame; ///< the skin control that lies under the items
    std::vector<FrControlDesc> items;
};

/// The images of one zip archive, named after its members without their extensions. A page shows few of
/// them, so the archive is opened when an image is first asked for, and each image stays packed until then.
struct FrImagePack : FrLayoutElement {
    FrImagePack();
    ~FrImagePack() override;

    void Read(pugi::xml_node element) override;
    /// Null when there is none of that name.
    const VDib* GetImage(std::string_view imageName) const;

    std::string fileName;

private:
    class Archive;

    /// Shared by every pack of this file, whichever library names it and however it spells the file's name.
    std::shared_ptr<Archive> m_archive;
};

struct FrBitmapEntry : FrLayoutElement {
    void Read(pugi::xml_node element) override;

    std::string fileName;
};
