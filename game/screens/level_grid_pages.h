#pragma once
// The level grid's two pages: the 40 drawing levels and the line levels. Each
// time the grid is opened the line levels' tiles are painted; the first time,
// the page of the level played last is shown, so coming back from a line
// level lands on its page. Two tabs switch pages and show which one is up.
// It sits on an object that stays active beside the grid and acts at the end
// of the frame the grid opened in, after the drawing levels were painted
// (they are looked up among the shown objects, so their page must be up then).
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Image;

class LevelGridPages final : public ComponentOf<LevelGridPages> {
 public:
  static constexpr const char* kTypeName = "LevelGridPages";

  void Fields(FieldVisitor& v) override;
  void LateUpdate() override;

  void ShowFirstPage() { ShowPage(false); }
  void ShowLinePage() { ShowPage(true); }
  bool linePageShown() const;

  Ref<GameObject> SelectLevelUI;  // the grid view
  Ref<GameObject> FirstPage;      // levels 1 to 40
  Ref<GameObject> LinePage;       // the line levels
  Ref<Image> FirstTab, LineTab;   // the tabs; the one of the shown page is lit

 private:
  void ShowPage(bool linePage);

  bool open_ = false;         // the grid was shown at the last look
  bool pageChosen_ = false;   // the first opening picked its page
};

}  // namespace ideora
