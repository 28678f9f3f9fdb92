/*
 * Holds the constant data of the stages, one row each, which other code reads by stage number;
 * LoadBattleMap, for one, takes its terrain and background from here. A row's position is its
 * stage number, so moving or inserting rows would also shift the tables and limits that go by that
 * number, such as the weather sheets and the first fog stage.
 */
#include "game/battle/stage_info.h"

// The last four columns are strings read by character or length, not plain numbers. In the second
// row "1000" admits character type 0 alone, "444" sends three enemies of type 4, and "6" allows
// six shots; a garage of "11" offers two big items.
const StageInfoRecord StageInfo[kStageCount] = {
    {"adv/st01_text.txt", "battle_bg/st00_1.bmp", "battle_bg/st00_bg.bmp", "data/wav/bgm_01.mid", "1000", "4", "", "3"},
    {"adv/st02_text.txt", "battle_bg/st00_2.bmp", "battle_bg/st00_bg.bmp", "data/wav/bgm_01.mid", "1000", "444", "", "6"},
    {"adv/st03_text.txt", "battle_bg/st00_3.bmp", "battle_bg/st00_bg.bmp", "data/wav/bgm_01.mid", "1000", "5", "", "3"},
    {"adv/st11_text.txt", "battle_bg/st01_1.bmp", "battle_bg/st01_bg.bmp", "data/wav/bgm_02.mid", "1000", "4", "", ""},
    {"adv/st12_text.txt", "battle_bg/st01_2.bmp", "battle_bg/st01_bg.bmp", "data/wav/bgm_02.mid", "1000", "5", "", ""},
    {"adv/st21_text.txt", "battle_bg/st02_1.bmp", "battle_bg/st02_bg.bmp", "data/wav/bgm_03.mid", "0100", "5", "", ""},
    {"adv/st22_text.txt", "battle_bg/st02_2.bmp", "battle_bg/st02_bg.bmp", "data/wav/bgm_03.mid", "0010", "5", "", ""},
    {"adv/st31_text.txt", "battle_bg/st03_1.bmp", "battle_bg/st03_bg.bmp", "data/wav/bgm_04.mid", "1110", "5", "11", ""},
    {"adv/st32_text.txt", "battle_bg/st03_2.bmp", "battle_bg/st03_bg.bmp", "data/wav/bgm_04.mid", "1110", "5", "1111", ""},
    {"adv/st33_text.txt", "battle_bg/st03_3.bmp", "battle_bg/st03_bg.bmp", "data/wav/bgm_04.mid", "1110", "6", "1111", ""},
    {"adv/st41_text.txt", "battle_bg/st04_1.bmp", "battle_bg/st04_bg.bmp", "data/wav/bgm_05.mid", "1110", "5", "1111", ""},
    {"adv/st42_text.txt", "battle_bg/st04_2.bmp", "battle_bg/st04_bg.bmp", "data/wav/bgm_05.mid", "1110", "5", "1111", ""},
    {"adv/st43_text.txt", "battle_bg/st04_3.bmp", "battle_bg/st04_bg.bmp", "data/wav/bgm_05.mid", "1110", "5", "1111", ""},
    {"adv/st51_text.txt", "battle_bg/st05_1.bmp", "battle_bg/st05_bg.bmp", "data/wav/bgm_06.mid", "1110", "555", "1111", ""},
    {"adv/st52_text.txt", "battle_bg/st05_2.bmp", "battle_bg/st05_bg.bmp", "data/wav/bgm_06.mid", "1110", "3", "1111", ""},
};
