/*
 * Returns a constant HTML page as bytes, the same on every call.
 */
#include "tools/mkdata/link_page.h"

namespace mkdata {

Bytes LinkPage() {
  Bytes page;
  PutText(page,
          "<!DOCTYPE html>\n"
          "<html lang=\"ja\">\n"
          "<head>\n"
          "<meta charset=\"UTF-8\">\n"
          "<title>KAME</title>\n"
          "</head>\n"
          "<body>\n"
          "<h1>KAME</h1>\n"
          "<p>遊んでくれてありがとう！</p>\n"
          "<p>このゲームの絵、音、音楽、ムービーと物語は、ビルドのときに自動で作られた仮のデータです。</p>\n"
          "</body>\n"
          "</html>\n");
  return page;
}

}  // namespace mkdata
