/*
 * Fits a promotion picture inside the canvas limits and shows it as a single button that opens the
 * saved link. Show runs the base class first, then ShowPicture, which reads the inherited data,
 * checks that the named texture is registered and sizes the image to it. OnStart looks at the
 * result: an image still without a texture closes the popup.
 */
#include "game/ui/DialogAds.h"

#include <any>
#include <string>

#include "engine/device/WebAddress.h"
#include "engine/engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Textures.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/services/DialogManager.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ScaleUIEff.h"

engine::Vec2 DialogAds::FittedSize(engine::Vec2 picture) const {
    // Cross-multiplied test for a picture narrower in shape than the canvas. With 900 x 1500, a
    // 1000 x 2000 picture gives 1666.7 < 2000, so height limits it to 750 x 1500; a 1600 x 900 one
    // becomes 900 x 506.25.
    if (heightCanvas * picture.x / widthCanvas < picture.y)
        return {heightCanvas * picture.x / picture.y, heightCanvas};
    return {widthCanvas, widthCanvas * picture.y / picture.x};
}

void DialogAds::Show(const std::any& data, bool duplicated) {
    Panel::Show(data, duplicated);
    // Before the first frame that draws the popup, which would show the picture's place blank.
    ShowPicture();
}

void DialogAds::OnStart() {
    // Without a picture there is nothing to show: the popup goes rather than stay empty.
    const engine::UiImage* image = imageDialogAds.Get();
    if (!image || image->texture.empty()) Hide();
}

void DialogAds::ShowPicture() {
    // The pointer form of any_cast gives null, not an exception, when data holds no string; the
    // image then stays as it was.
    const auto* texture = std::any_cast<std::string>(&data);
    engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
    engine::UiImage* image = imageDialogAds.Get();
    if (!texture || !image || !textures.Has(*texture)) return;
    const engine::TextureInfo& picture = textures.Get(*texture);
    image->texture = *texture;
    image->color = engine::Color::White();
    if (auto* rect = image->Object().GetComponent<engine::UiRect>())
        rect->sizeDelta =
            FittedSize({static_cast<float>(picture.width), static_cast<float>(picture.height)});
}

void DialogAds::OpenUrlAds() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // Without a saved link a tap does nothing and the popup stays up.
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
