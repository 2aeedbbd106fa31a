/*
 * SetText refills the countdown, OnFrame spends it, and the first frame to find it used up hides
 * the object.
 */
#include "game/ui/TextTalk.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void TextTalk::SetText(const std::string& content) {
    if (mTxt) mTxt->text = content;
    Object().SetActive(true);
    time = mTime;
}

void TextTalk::OnFrame() {
    if (time > 0)
        time -= engine::Time::DeltaTime();
    else
        Object().SetActive(false);
}
