// The web icon bar: hints icon top left; the audio-on icon top right with the hidden audio-off icon under
// it, both at the screen ratio alone; the more-games icon to their left at the icon gap. The in-game menu
// toggles the two audio icons.
#pragma once

#include <memory>

#include "zorvi/view/base/InGameMenuView.h"

namespace zorvi::view::web {

class InGameMenuWebView final : public base::InGameMenuView {
public:
    static inline const std::string AUDIO_ON_ICON = "audioOnIcon";
    static inline const std::string AUDIO_OFF_ICON = "audioOffIcon";

    const runtime::MovieClipPtr& audioOnIcon() const { return audioOnIcon_; }
    void setAudioOnIcon(runtime::MovieClipPtr icon) { setPart(audioOnIcon_, std::move(icon)); }
    const runtime::MovieClipPtr& audioOffIcon() const { return audioOffIcon_; }
    void setAudioOffIcon(runtime::MovieClipPtr icon) { setPart(audioOffIcon_, std::move(icon)); }
    // Adds AUDIO_ON_ICON and AUDIO_OFF_ICON.
    runtime::MovieClipPtr icon(std::string_view name) const override;

protected:
    // Without an audio-on icon the more-games icon is added where it stands, unplaced.
    void redraw() override;

private:
    void placeInTheTopRightCorner(runtime::MovieClip& icon) const;

    runtime::MovieClipPtr audioOnIcon_;
    runtime::MovieClipPtr audioOffIcon_;
};

}  // namespace zorvi::view::web
