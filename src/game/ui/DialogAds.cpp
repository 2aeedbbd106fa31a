/*
 * Builds the promotion popup and, when it starts, reads the cached picture, decodes it, registers
 * it as a texture and sizes the image to match. If the picture cannot be had, the popup closes at
 * once.
 */
#include "game/ui/DialogAds.h"

#include <string>
#include <system_error>

#include "engine/device/WebAddress.h"
#include "engine/engine/Engine.h"
#include "engine/files/DurableFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ImageDecoding.h"
#include "engine/render/Textures.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/services/DialogManager.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ScaleUIEff.h"

namespace fs = std::filesystem;

engine::Vec2 DialogAds::FittedSize(engine::Vec2 picture) const {
    // The test asks whether the picture is taller in shape than the canvas. With 900 x 1500, a 600
    // x 1200 picture gives 1000 < 1200, so height limits it to 750 x 1500; a 1000 x 500 one is
    // limited by width to 900 x 450. Small pictures are enlarged the same way.
    if (heightCanvas * picture.x / widthCanvas < picture.y)
        return {heightCanvas * picture.x / picture.y, heightCanvas};
    return {widthCanvas, widthCanvas * picture.y / picture.x};
}

void DialogAds::OnStart() {
    // Without a picture there is nothing to show: the popup goes rather than stay empty.
    if (!ShowPicture()) Hide();
}

bool DialogAds::ShowPicture() {
    engine::PreferenceStore& prefs = engine::Prefs();
    std::error_code error;
    // With an error code passed in, a missing folder yields false instead of an exception.
    if (!fs::is_directory(DialogManager::ImageFolder(), error) ||
        !prefs.HasKey(DialogManager::FILENAME_IMG_ADS))
        return false;
    const fs::path path = DialogManager::CachedImagePath();
    std::string bytes;
    // A true result from ReadRegularFile means failure.
    if (path.empty() || engine::ReadRegularFile(path, DialogManager::kMaxImageBytes, bytes))
        return false;
    engine::Image picture;
    engine::UiImage* image = imageDialogAds.Get();
    if (!image || !engine::DecodeImage(bytes, picture)) return false;
    // The file name is part of the texture name, so pictures cached under different names get
    // separate entries.
    const std::string texture = "DialogAds/" + path.filename().string();
    engine::Engine::Current().GetRenderer().GetTextures().Register(texture, picture);
    image->texture = texture;
    image->color = engine::Color::White();
    if (auto* rect = image->Object().GetComponent<engine::UiRect>())
        rect->sizeDelta =
            FittedSize({static_cast<float>(picture.width), static_cast<float>(picture.height)});
    return true;
}

void DialogAds::OpenUrlAds() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // Without a stored link the tap does nothing and the popup stays open.
    if (!prefs.HasKey(DialogManager::LINK_ADS)) return;
    engine::OpenWebAddress(prefs.GetString(DialogManager::LINK_ADS));
    Hide();
}

void DialogAds::Hide() {
    PopupUI::Instance()->Hide<DialogAds>();
}

void BuildDialogAds(engine::SceneObject& object) {
    auto* dialog = object.AddComponent<DialogAds>();
    const engine::Weak<DialogAds> self = dialog;
    engine::UiRect& picture = engine::CreateUiObject(PopupStyle::Screen(object), "ImageDialogAds");
    picture.sizeDelta = {dialog->widthCanvas, dialog->heightCanvas};
    dialog->imageDialogAds = picture.Object().AddComponent<engine::UiImage>();
    picture.Object().AddComponent<engine::UiButton>([self] {
        if (self) self->OpenUrlAds();
    });
    picture.Object().AddComponent<ScaleUIEff>();
    PopupStyle::CloseButton(picture, [self] {
        if (self) self->Hide();
    });
}
