#pragma once
// The picture painters, one per family of members; each makes every listed
// picture of its family and hands it to the studio.
#include "tools/mkdata/studio.h"

namespace mkdata {

void PaintStartupArt(Studio& studio);        // the logo and the loading animation
void PaintPanelArt(Studio& studio);          // the battle panel and its sheets
void PaintBattleIconArt(Studio& studio);     // markers, cursors, gauges, the idle figure
void PaintBulletArt(Studio& studio);         // bullet sheets and the powered trail
void PaintBlastArt(Studio& studio);          // explosions, crater stamps, damage maps, effects
void PaintTankArt(Studio& studio);           // the pose sheets of the seven tank types
void PaintStageArt(Studio& studio);          // terrains, backgrounds, weather, the radar
void PaintMenuArt(Studio& studio);           // title, options, continue and results pages, exit dialog
void PaintCharacterSelectArt(Studio& studio);  // character select, pass codes, garage
void PaintAfterBattleArt(Studio& studio);    // continue, clear and ending screens
void PaintStoryArt(Studio& studio);          // the story scenes' pictures

}  // namespace mkdata
