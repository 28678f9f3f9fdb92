/*
 * Builds the story scenes as script text and hands them to the studio as members. Each scene
 * function fills its own ScriptWriter, from Open through pictures and speech to Close, and returns
 * the bytes of Finish, so no scene depends on another. StoryScripts runs them all and pairs the
 * results with member names. In a function's name the first digit is the chapter counted from 0
 * and the second the episode counted from 1: Stage52 is chapter 6, episode 2. Spoken and narrated
 * lines need two-byte characters, hence their full-width digits, spaces and punctuation; a stray
 * ASCII one makes Finish throw.
 */
#include "tools/mkdata/story_scripts.h"

#include "tools/mkdata/script_writer.h"

namespace mkdata {
namespace {

using F = Face;

Bytes Stage01() {
  ScriptWriter s("第１章　第１話　はじめての演習");
  s.Open("data/wav/bgm_01.mid", "adv/bg_01.bmp");
  // The first scene of each chapter narrates the chapter and episode titles before anyone appears.
  // The indent of the second line is a full-width space.
  s.Narrate({"第１章　訓練", "　第１話　はじめての演習"});
  // In every scene a person's picture goes up before their first line.
  s.Stand("kota", false);
  s.Say("kota", F::kSmile, 1, {"ようこそ、戦車隊の訓練場へ！", "ぼくは教官のコタだよ。"});
  s.Stand("blue", true);
  s.Say("blue", F::kNormal, 1, {"ブルーです。よろしくお願いします！"});
  s.Say("kota", F::kNormal, 2, {"まずは的を撃ってみよう。", "弾は３発までだから、よくねらってね。"});
  // The ASCII c is not spoken text: it makes this line run on into the next. It is the one
  // single-byte character allowed, and only at the end of a line.
  s.Say("blue", F::kSmile, 2, {"角度は上下キー、スペースで発射…c", "よし、いきます！"});
  s.Close();
  return s.Finish();
}

Bytes Stage02() {
  ScriptWriter s("第１章　第２話　三つの的");
  // Scenes of one chapter share their music and backdrop, so a change here belongs in the
  // chapter's other scenes too.
  s.Open("data/wav/bgm_01.mid", "adv/bg_01.bmp");
  s.Stand("kota", false);
  s.Stand("blue", true);
  s.Say("kota", F::kNormal, 3, {"今度は的が三つあるよ。", "弾は６発。風にも気をつけてね。"});
  s.Say("blue", F::kSurprised, 3, {"三つも！　でも、やってみます。"});
  s.Close();
  return s.Finish();
}

Bytes Stage03() {
  ScriptWriter s("第１章　第３話　動く相手");
  s.Open("data/wav/bgm_01.mid", "adv/bg_01.bmp");
  s.Stand("kota", false);
  s.Say("kota", F::kNormal, 4, {"次の相手は動くし、撃ち返してくるよ。", "でも練習用だから、一発で倒れるんだ。"});
  s.Stand("zako", true);
  s.Say("zako", F::kAngry, 1, {"練習用とは失礼な！", "かかってこい！"});
  // blue takes the left window, where kota has stood until now, so that he faces zako on the
  // right.
  s.Stand("blue", false);
  s.Say("blue", F::kAngry, 4, {"一発で決めてみせる！"});
  s.Close();
  return s.Finish();
}

Bytes Stage11() {
  ScriptWriter s("第２章　第１話　変身");
  // Mode 1 is looped music with the mode written out in the command; the other scenes leave it at
  // the default 0.
  s.Open("data/wav/bgm_02.mid", "adv/bg_02.bmp", 1);
  s.Narrate({"第２章　変身", "　第１話　変身の力"});
  s.Stand("kota", false);
  s.Stand("blue", true);
  s.Say("kota", F::kSmile, 1, {"君の戦車には、変身する力があるんだ。", "Ｆ４キーか、変身ボタンを押してごらん。"});
  // blue's question comes after the movie because it asks about what was just shown; it waits
  // until the movie ends or a key cuts it.
  s.Movie("data/mov/adv_01.mpg");
  s.Say("blue", F::kSurprised, 1, {"変身すると、どうなるんですか？"});
  s.Say("kota", F::kNormal, 2, {"弾が増えて、穴も大きくなる。", "今日は変身したまま的を倒すこと！"});
  s.Close();
  return s.Finish();
}

Bytes Stage12() {
  ScriptWriter s("第２章　第２話　初陣");
  s.Open("data/wav/bgm_02.mid", "adv/bg_02.bmp");
  s.Stand("zako", true);
  s.Say("zako", F::kSmile, 2, {"へっへっへ、砂漠は俺たちの庭だぜ。"});
  s.Stand("blue", false);
  s.Say("blue", F::kAngry, 2, {"訓練の成果を見せてやる！"});
  s.Close();
  return s.Finish();
}

Bytes Stage21() {
  ScriptWriter s("第３章　第１話　タイガー出撃");
  s.Open("data/wav/bgm_03.mid", "adv/bg_03.bmp");
  s.Narrate({"第３章　出撃", "　第１話　雪原のタイガー"});
  s.Stand("tiger", false);
  s.Say("tiger", F::kSmile, 1, {"おう、タイガーだ。", "ブルーは休みだから、今日は俺の番だな。"});
  s.Stand("zako", true);
  s.Say("zako", F::kSurprised, 3, {"な、なんだあの重たそうな戦車は！"});
  s.Say("tiger", F::kNormal, 2, {"重いぶん、打たれ強いのさ。"});
  s.Close();
  return s.Finish();
}

Bytes Stage22() {
  ScriptWriter s("第３章　第２話　デュアル出撃");
  s.Open("data/wav/bgm_03.mid", "adv/bg_03.bmp");
  s.Stand("dual", false);
  s.Say("dual", F::kSmile, 1, {"デュアル、いきます！", "身軽さなら誰にも負けません。"});
  // kota stands on the right here, since dual already holds the left window.
  s.Stand("kota", true);
  s.Say("kota", F::kNormal, 3, {"デュアルの変身は三連ビームだよ。", "うまく使ってね。"});
  s.Close();
  return s.Finish();
}

Bytes Stage31() {
  ScriptWriter s("第４章　第１話　待ち伏せ");
  s.Open("data/wav/bgm_04.mid", "adv/bg_04.bmp");
  s.Narrate({"第４章　反撃", "　第１話　待ち伏せ"});
  s.Stand("blue", false);
  s.Say("blue", F::kSurprised, 3, {"しまった、待ち伏せだ！", "体力がもうほとんど残っていない…"});
  s.Stand("kota", true);
  s.Say("kota", F::kNormal, 4, {"ガレージが使えるようになったよ。", "アイテムを持っていくといい。"});
  s.Close();
  return s.Finish();
}

Bytes Stage32() {
  ScriptWriter s("第４章　第２話　火山のふもと");
  s.Open("data/wav/bgm_04.mid", "adv/bg_04.bmp");
  // Both pictures go up before the first speech, so the pair is on screen together from the start.
  s.Stand("tiger", false);
  s.Stand("dual", true);
  s.Say("tiger", F::kNormal, 3, {"敵の基地はこの先だ。"});
  s.Say("dual", F::kSmile, 2, {"ガレージのアイテムも増えました。", "準備は万全です！"});
  s.Close();
  return s.Finish();
}

Bytes Stage33() {
  ScriptWriter s("第４章　第３話　司令現る");
  s.Open("data/wav/bgm_04.mid", "adv/bg_04.bmp");
  s.Stand("sirei", true);
  // The speed is in frames per character, so 4 spells out the laugh more slowly than the 3 set
  // after it. The setting is put back by hand, as the lines that follow are ordinary speech.
  s.Speed(4);
  s.Laugh("sirei", F::kAngry, 1, {"ふはははは！", "よくぞここまで来たな。"});
  s.Speed(3);
  s.Stand("blue", false);
  s.Say("blue", F::kAngry, 1, {"お前が敵の司令か！"});
  s.Say("sirei", F::kSmile, 2, {"この私を倒せるかな？"});
  s.Close();
  return s.Finish();
}

Bytes Stage41() {
  ScriptWriter s("第５章　第１話　炎の壁");
  s.Open("data/wav/bgm_05.mid", "adv/bg_05.bmp");
  s.Narrate({"第５章　嵐", "　第１話　炎の壁"});
  s.Stand("kota", false);
  s.Say("kota", F::kSurprised, 1, {"気をつけて、炎の壁が出るよ！", "炎を通った弾は威力が二倍になるんだ。"});
  s.Close();
  return s.Finish();
}

Bytes Stage42() {
  ScriptWriter s("第５章　第２話　竜巻");
  s.Open("data/wav/bgm_05.mid", "adv/bg_05.bmp");
  s.Stand("dual", false);
  s.Say("dual", F::kSurprised, 3, {"竜巻です！　弾が巻き上げられます！"});
  s.Stand("tiger", true);
  s.Say("tiger", F::kNormal, 4, {"風をよく見て撃つんだ。"});
  s.Close();
  return s.Finish();
}

Bytes Stage43() {
  ScriptWriter s("第５章　第３話　霧の中");
  s.Open("data/wav/bgm_05.mid", "adv/bg_05.bmp");
  s.Stand("blue", false);
  s.Say("blue", F::kNormal, 2, {"霧で敵が見えない…"});
  // The key wait of the line before has already cleared its text, so these 30 frames pass with no
  // words showing.
  s.Wait(30);
  s.Say("blue", F::kAngry, 3, {"レーダーをたよりに撃つしかない！"});
  s.Close();
  return s.Finish();
}

Bytes Stage51() {
  ScriptWriter s("第６章　第１話　全員出撃");
  s.Open("data/wav/bgm_06.mid", "adv/bg_06.bmp");
  s.Narrate({"第６章　決戦", "　第１話　全員出撃"});
  s.Stand("blue", false);
  s.Stand("tiger", true);
  s.Say("blue", F::kNormal, 4, {"みんなで行こう！"});
  s.Say("tiger", F::kSmile, 1, {"おう、背中はまかせろ。"});
  // The right window is emptied before dual steps into it; blue stays on the left throughout.
  s.Leave(true);
  s.Stand("dual", true);
  s.Say("dual", F::kSmile, 4, {"最後まで一緒です！"});
  s.Close();
  return s.Finish();
}

Bytes Stage52() {
  ScriptWriter s("第６章　第２話　黒い戦車");
  s.Open("data/wav/bgm_06.mid", "adv/bg_06.bmp");
  s.Stand("black", true);
  // The music stops before black's first speech, which is thus heard in silence; the new piece
  // starts only after its key wait.
  s.StopMusic();
  s.Say("black", F::kNormal, 1, {"俺はブラック。", "司令の最後の切り札だ。"});
  // Mode 2 plays the piece once, so a player who reads slowly can finish the scene without music.
  s.Music("data/wav/bgm_09.mid", 2);
  s.Stand("blue", false);
  s.Say("blue", F::kAngry, 1, {"それでも、ぼくたちは負けない！"});
  s.Say("black", F::kAngry, 2, {"ならば、力を見せてみろ！"});
  s.Close();
  return s.Finish();
}

Bytes Ending() {
  ScriptWriter s("エンディング");
  s.Open("data/wav/bgm_08.mid", "adv/bg_ed.bmp");
  s.Stand("black", true);
  s.Say("black", F::kSmile, 3, {"…見事だ。", "お前たちの強さ、よくわかった。"});
  s.Stand("blue", false);
  s.Say("blue", F::kSmile, 2, {"ブラック、一緒に来ないか？"});
  s.Say("black", F::kNormal, 4, {"…考えておこう。"});
  s.Leave(true);
  s.Stand("kota", true);
  s.Say("kota", F::kSmile, 3, {"みんな、本当によくがんばったね！"});
  // The closing words come after a key wait that keeps the first line, so both stand on screen
  // together at the end.
  s.Narrate({"こうして戦いは終わった。"}, {"　おしまい"});
  // Only the ending asks Close to stop the music; the stage scenes leave it playing through their
  // fade.
  s.Close(true);
  return s.Finish();
}

}  // namespace

// Runs all the scene functions anew on each call, so a text line that Finish rejects makes the
// whole call throw.
std::vector<Member> StoryScripts() {
  return {
      {"adv/st01_text.txt", Stage01()}, {"adv/st02_text.txt", Stage02()}, {"adv/st03_text.txt", Stage03()},
      {"adv/st11_text.txt", Stage11()}, {"adv/st12_text.txt", Stage12()}, {"adv/st21_text.txt", Stage21()},
      {"adv/st22_text.txt", Stage22()}, {"adv/st31_text.txt", Stage31()}, {"adv/st32_text.txt", Stage32()},
      {"adv/st33_text.txt", Stage33()}, {"adv/st41_text.txt", Stage41()}, {"adv/st42_text.txt", Stage42()},
      {"adv/st43_text.txt", Stage43()}, {"adv/st51_text.txt", Stage51()}, {"adv/st52_text.txt", Stage52()},
      {"adv/ed_text.txt", Ending()},
  };
}

// The vector is a temporary that lives until the loop ends, so its names and bytes can be moved
// out instead of copied.
void WriteStoryScripts(Studio& studio) {
  for (Member& script : StoryScripts()) studio.Add(std::move(script.name), std::move(script.bytes));
}

}  // namespace mkdata
