#pragma once
// The draw popup ("PopUp_Full_GachaMain", the menu's name): three pages chosen by tabs (cats, artifacts,
// transcendent artifacts), each with four count buttons that pay gems and draw; the result window that
// shows the drawn items one after another and can press again by itself while the gems last; the level
// bars with their ladder rewards; the rates panel. Everything is built in code (Build).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class PopUp_Full_Gacha;
class Pooling;

// One drawn item as the result window shows it: a cat (grade, group) or an artifact (type; grade -1).
struct GachaDrawn {
  int grade = -1;
  int index = 0;
};

// A count button. The base runs the whole press; the kinds say what they pay, refuse and draw.
class GachaBtn : public engine::Component {
 public:
  Dev::GachaCountType gachaCountType = Dev::GachaCountType::Count_1;
  engine::Ref<engine::Text> thisTmp;
  float intervalTime = 0.05f;  // delay step between shown results
  engine::Ref<engine::Image> thisBtnImg;
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<PopUp_Full_Gacha> popup;

  struct Price {
    int count = 0;   // items a press gives
    double pay = 0;  // gems a press costs
  };

  void OnEnable() override;   // the label, then the listeners (goods, click, the popup's start and end)
  void OnDisable() override;  // the listeners go
  void ButtonInit();          // tinted by affordability
  void SetBtnTmp();
  void Gacha();               // starts the press (a press under way is not doubled)
  bool GoodsCheck() const;    // the gems cover the price
  // The row of the button's count; none (logged once, the button disabled) without one. A count type
  // outside the four is an argument error.
  std::optional<Price> Row() const;
  void Result(std::vector<GachaDrawn> drawn);  // the engine's results: shown one by one
  bool Busy() const { return busy_; }

  virtual Dev::GachaType Kind() const = 0;

 protected:
  virtual std::optional<Price> ReadRow(int row) const = 0;
  virtual const char* LabelKey() const = 0;
  virtual const char* ItemTemplate() const = 0;
  virtual bool RefusesBeforePaying() const { return false; }  // shows its own toast
  virtual bool CountsRefusal() const { return false; }        // a gemless press counts the draw mission
  virtual void Randomfloat(int count) = 0;                    // the draw, with Result as callback
  virtual void PerItem() const = 0;                           // the achievement and quest events of one item
  virtual float WaitAfter() const { return 1.0f; }

 private:
  engine::Routine IeGacha();
  engine::Routine IeGachaResult(std::vector<GachaDrawn> drawn);
  std::vector<EventSubscription> subs_;
  EventSubscription goodsSub_;
  bool busy_ = false;
  mutable bool warnedRow_ = false;
};

class GachaBtn_Cat : public GachaBtn {
 public:
  Dev::GachaType Kind() const override { return Dev::GachaType::Pet; }

 protected:
  std::optional<Price> ReadRow(int row) const override;
  const char* LabelKey() const override { return "Cat"; }
  const char* ItemTemplate() const override { return "GachaResultItem_Cat"; }
  bool CountsRefusal() const override { return true; }
  void Randomfloat(int count) override;
  void PerItem() const override;
};

class GachaBtn_Artifact : public GachaBtn {
 public:
  Dev::GachaType gachaType = Dev::GachaType::Artifact;
  Dev::GachaType Kind() const override { return gachaType; }

 protected:
  std::optional<Price> ReadRow(int row) const override;
  const char* LabelKey() const override { return "Artifact"; }
  const char* ItemTemplate() const override { return "GachaResultItem_Artifact"; }
  bool RefusesBeforePaying() const override;
  void Randomfloat(int count) override;
  void PerItem() const override;
};

class GachaBtn_TranscendentArtifact : public GachaBtn {
 public:
  Dev::GachaType gachaType = Dev::GachaType::TranscendentArtifacts;
  Dev::GachaType Kind() const override { return gachaType; }

 protected:
  std::optional<Price> ReadRow(int row) const override;
  const char* LabelKey() const override { return "Transcendent Artifact"; }
  const char* ItemTemplate() const override { return "GachaResultItem_TranscendentArtifact"; }
  bool RefusesBeforePaying() const override;
  void Randomfloat(int count) override;
  void PerItem() const override;
  float WaitAfter() const override { return 0.5f; }
};

// One shown result: bounces in after its delay; a cat above S adds the grade effect.
class GachaResult : public engine::Component {
 public:
  float delayTime = 0;
  engine::Ref<engine::Text> thisTmp;
  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Image> portImg;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  Dev::GachaCountType gachaCountType = Dev::GachaCountType::Count_1;
  engine::Ref<engine::Transform> fx;  // parent of the grade effect

  // Ready to bounce in (scale zero) after delayTime; marks that a result was shown. A count type outside
  // the four is an argument error.
  virtual void Init();
  virtual void Fx() {}
  void TweenStart();
  void Show(const GachaDrawn& drawn);  // fills the kind's fields, then Init

 protected:
  virtual void Fill(const GachaDrawn& drawn) = 0;
  engine::Routine IeDelay();

 private:
  std::optional<engine::Tween> _tween;
};

class GachaResult_Pet : public GachaResult {
 public:
  struct GachaPetResultData {
    int grade = 0;
    int petIdx = 0;  // the group
    std::string gradeName;
    Dev::PetGradeType petGradeType = Dev::PetGradeType::E;
  } gachaResultData;
  engine::Ref<engine::Image> frameGradeImage;
  void Init() override;
  void Fx() override;  // a grade above S: the grade effect at the item

 protected:
  void Fill(const GachaDrawn& drawn) override;
};

class GachaResult_Artifact : public GachaResult {
 public:
  Dev::ArtifactsType ArtifactsType{};
  void Init() override;

 protected:
  void Fill(const GachaDrawn& drawn) override;
};

class GachaResult_TranscendentArtifact : public GachaResult {
 public:
  Dev::TranscendentArtifactsType artifactsType{};
  void Init() override;

 protected:
  void Fill(const GachaDrawn& drawn) override;
};

// A kind's level bar: the shown level, exp of the next level and the ladder reward's button.
class GachaSlider : public engine::Component {
 public:
  Dev::GachaType gachaType = Dev::GachaType::Pet;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::Text> gachaLvText;
  engine::Ref<engine::Text> rewardTmp;
  engine::Ref<engine::Button> rewardBtn;

  void Start() override;
  void OnEnable() override;   // refreshes after every press
  void OnDisable() override;
  void Init();                // level text, bar, reward; a kind outside the two ladders is an argument error
  void GetReward();

 private:
  EventSubscription gachaSub_;
};

class GachaSlider_Cat : public GachaSlider {
 public:
  GachaSlider_Cat() { gachaType = Dev::GachaType::Pet; }
};

class GachaSlider_Artifact : public GachaSlider {
 public:
  GachaSlider_Artifact() { gachaType = Dev::GachaType::Artifact; }
};

// The rates of the page's kind: the cat grades at the current draw level, or each artifact's chance.
class GachaInfoPanel : public engine::Component {
 public:
  Dev::GachaType gachaType = Dev::GachaType::Pet;
  engine::Ref<engine::Text> thisTmp;
  void OnEnable() override { Open(); }
  void Open();
  static std::string RatesText(Dev::GachaType kind);
};

// A draw page: closing it recomputes the cats' buff.
class GachaMenuTran : public engine::Component {
 public:
  void OnDisable() override;
};

class PopUp_Full_Gacha : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_GachaMain";

  struct GachaMenuEntry {
    Dev::GachaType menuType = Dev::GachaType::Pet;
    engine::Ref<engine::GameObject> menuPage;
  };

  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
  engine::Ref<engine::GameObject> itemWindow;
  engine::Ref<engine::Transform> itemRoot;
  engine::Ref<engine::Button> itemWindowCloseBtn;
  bool autoGacha = false;
  engine::Ref<engine::Button> autoBtn;
  engine::Ref<engine::Button> autoStopBtn;
  engine::Ref<engine::GameObject> autoBtnCheckBox;
  GameEvent<> GachaStartEvent, GachaEndEvent;
  engine::Ref<engine::GameObject> artifactBtnsGo, petsBtnsGo, transcendentartifactBtnsGo;
  engine::Ref<engine::GameObject> gachaTypeGo;  // the group that holds the auto button
  std::vector<GachaMenuEntry> menuEntries;

  void Awake() override;  // registers with the manager
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;  // the cats' buff; a save when a result was shown since it opened

  // The kind's button group shown (scale one) or shrunk; the other two hidden. Another kind is an
  // argument error naming "gachaType".
  void SetGachaTypeGo(Dev::GachaType kind, bool onOff);
  void Init(Dev::GachaCountType count);  // the result grid's layout
  void StartPooling();                   // the result window emptied and closed, auto off
  void ReturnResults();                  // every shown result back to its pool
  void AutoBtnDown();
  void AutoStop();
  void HandleMenuChange();
  GachaBtn* Button(Dev::GachaType kind, Dev::GachaCountType count) const;  // none before the build

  static void Build(engine::GameObject& go);
  static void Register();  // the popup, the result items and the grade effect as templates

 private:
  EventSubscription menuSub_;
};
