/*
 * Sets the player up from the character and hat tables, then turns, walks and animates it once a
 * frame while isLive holds. Awake collects the scene objects and animation states that Start
 * relies on. A continued game starts the frame routine at once; in a new one the get-up clip's
 * events lead through AwakePlayer to GetUpPlayer, which starts it. PS links input to animation,
 * actBtnTouch shuts out movement input and dontMove shuts out only the steps. The model's front is
 * its negative forward axis, so walking and turning to a target both negate it.
 */
#include "game/player/PlayerCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/building/HomeSystem.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/StatebarGauge.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/player/FaceBlinkUV.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/controls/JoyStick.h"
#include "game/world/BossSystem.h"
#include "game/world/CaveMngr.h"
#include "game/world/FeverMngr.h"

namespace dv {
namespace {

// A gauge read back from a save: a value that is no number is the character's
// start value, any other is kept within the gauge.
// The hit-point bonus of the chestplate a save wears, 0 when it wears none that the
// item table knows as one.
float SavedChestBonus(const SaveData& record) {
  if (record.armorID.empty()) return 0;
  // The player starts before the item table fills, so its rows are read as written.
  const auto rows = ItemDatabase::Rows();
  // The first armour id serves as a row index, so it is checked against the table's size, and the
  // row must carry that same id and be a chestplate before its hp counts.
  const int id = record.armorID[0];
  if (id < 0 || static_cast<size_t>(id) >= rows.size()) return 0;
  const ItemDatabase::Row& piece = rows[static_cast<size_t>(id)];
  return piece.itemID == id && piece.itemType == Item::ItemType::Chest ? piece.hp : 0.0f;
}

float SavedGauge(float saved, float startValue, float maximum) {
  // With a start value of 80 and a maximum of 100, NaN or infinity gives 80, -5 gives 0 and 130
  // gives 100. The finite test comes first because clamp would let NaN through.
  if (!std::isfinite(saved)) return startValue;
  return std::clamp(saved, 0.0f, maximum);
}

engine::MeshRenderer* RendererAt(engine::Transform& root, const char* path) {
  engine::Transform* part = path ? root.Find(path) : &root;
  return part ? part->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

// A window closes when the player walks off.
void CloseWindowsOnMove() {
  UIMngr* ui = UIMngr::instance;
  if (!ui || !ui->openedWindow) return;
  feedback::Sound("OpenWindowSound");
  ui->CloseAll(true);
}

void StopCast() {
  if (BossSystem::instance) BossSystem::instance->StopCastSpell();
}

constexpr float kFade = 0.2f;
constexpr float kHeldFade = 0.05f;

}  // namespace

void PlayerCtrl::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  inventory = engine::OnTagged<Inventory>("Inventory");
  statebarGauge = engine::OnTagged<StatebarGauge>("StatebarGauge");
  joyStick = engine::OnTagged<JoyStick>("JoyStick");
  if (engine::Transform* model = transform().GetChild(0)) {
    playerAudioCtrl = model->gameObject().GetComponent<PlayerAudioCtrl>();
    animation = model->gameObject().GetComponent<engine::Animation>();
    if (const auto* filter = model->gameObject().GetComponent<engine::MeshFilter>(); filter && filter->mesh)
      originColor = filter->mesh->color;
  }
  playerTr = &transform();
  controller = GetComponent<engine::CharacterMover>();
  if (engine::GameObject* ui = engine::FindWithTag("UIManager"))
    if (engine::Transform* fishingFloat = ui->transform().Find("FishingFloat")) floatObj = &fishingFloat->gameObject();
  if (engine::GameObject* grid = engine::FindWithTag("BuildGridObj")) {
    buildGridObj = grid;
    buildGridTr = &grid->transform();
  }
  hatMesh = engine::OnTagged<engine::MeshFilter>("HatPos");
  // Comes after originColor is read from the model's mesh, because Tint treats that very colour as
  // no tint.
  Tint(originColor);
  if (engine::Transform* beard = transform().Find("Model/Actor_Beard")) beardObj = &beard->gameObject();

  if (animation) {
    struct Layer {
      const char* state;
      int layer;
    };
    // Dead sits alone on the highest layer, above Hurt and then the two fishing clips; the rest
    // share layer 1. A state the model lacks is skipped.
    constexpr Layer layers[] = {{"Dead", 4},    {"Hurt", 3},  {"Dance", 1}, {"EndFishing", 2},
                                {"Fishing", 2}, {"Attack", 1}, {"Eat", 1},  {"Walk", 1},
                                {"Idle", 1},    {"GetUp", 1},  {"Drilling", 1}};
    for (const Layer& l : layers)
      if (engine::AnimationState* state = animation->GetState(l.state)) state->layer = l.layer;
    attakAniState = animation->GetState("Attack");
    drillAniState = animation->GetState("Drilling");
    walkAniState = animation->GetState("Walk");
  }
}

void PlayerCtrl::Start() {
  if (faceBlink)
    if (engine::Transform* face = transform().Find("Model/Actor_Face")) faceBlinkUV = face->gameObject().GetComponent<FaceBlinkUV>();
  if (UIMngr::instance) homeSystem = UIMngr::instance->gameObject().GetComponent<HomeSystem>();
  if (!animation) animation = GetComponentInChildren<engine::Animation>();
  if (animation) animation->Play(ani.idle_Ani);

  GameMngr* game = GameMngr::instance;
  if (!game) return;
  if (const Actor* row = ActorDatabase::instance ? ActorDatabase::instance->ActorAt(game->actorIndex) : nullptr)
    actor = *row;
  const Hat* hat = PetHatDatabase::instance ? PetHatDatabase::instance->HatAt(game->hatIndex) : nullptr;
  hp_Innate = actor.hp_Max + (hat ? hat->hp : 0.0f);
  attackP = actor.attackP + (hat && hat->hatType == Hat::HatType::Power ? hat->power : 0.0f);
  heat_Max = actor.heat_Max;
  hunger_Max = actor.hunger_Max;
  water_Max = actor.water_Max;
  poo_Max = actor.poo_Max;
  speed_Innate = actor.speed;
  if (attakAniState) attakAniState->speed = actor.attackS;
  if (drillAniState) drillAniState->speed = actor.attackS;
  startDying = false;

  // hp_Innate and the gauge maxima must be set by now, because LoadAll clamps the saved values
  // with them.
  if (game->loadLevel) {
    LoadAll();
    hp_Max = hp_Innate;
    speed_Cur = speed_Innate;
    feedback::TotalGauge();
    ShowBeardObject(game->growBeard);
    // Day 1 gives 11 and day 10 gives 2; from day 11 on it is 0.
    howToPlayMentAmount = game->dayCount <= 10 ? 12 - game->dayCount : 0;
  } else {
    hp = hp_Innate;
    heat = actor.heat;
    hunger = actor.hunger;
    water = actor.water;
    poo = actor.poo;
    hp_Max = hp_Innate;
    speed = speed_Cur = speed_Innate;
    ShowBeardObject(false);
    feedback::TotalGauge();
  }
  sightRange = 3;
  building = false;
  fishing = false;
  speed = speed_Cur;

  buildPivotTr = transform().GetChild(1);
  if (engine::GameObject* grid = buildGridObj.Get()) grid->SetActive(false);
  if (engine::GameObject* fishingFloat = floatObj.Get()) fishingFloat->SetActive(false);

  StartRoutine("WaitStateSpeechBubble", WaitStateSpeechBubble());

  // A new game leaves UpdateState unstarted here, so keys and stick do not move the player until
  // GetUpPlayer starts it.
  if (!game->loadLevel) {
    // The get-up clip's events go on from here (AwakePlayer, GetUpPlayer).
    if (animation) animation->Play(ani.getUp_Ani);
    return;
  }
  transform().SetForward({0, 0, -1});
  dontMove = false;
  StartUpdateState();
}

void PlayerCtrl::StartUpdateState() {
  // Stopping first keeps a second call from leaving two loops running, which would move the player
  // twice a frame.
  StopRoutine("UpdateState");
  StartRoutine("UpdateState", UpdateState());
}

engine::Routine PlayerCtrl::AwakePlayer() {
  // Both flags stay set past the end of this routine; GetUpPlayer clears them. LieDown has set the
  // clip's speed to 0, so without the new speed after the wait it would not reach its Getup event.
  noDamage = true;
  dontMove = true;
  co_await delay2Sec;
  if (engine::AnimationState* getUp = animation ? animation->GetState(ani.getUp_Ani) : nullptr) getUp->speed = 0.5f;
}

engine::Routine PlayerCtrl::GetUpPlayer() {
  if (animation) animation->CrossFade(ani.idle_Ani, kFade);
  dontMove = false;
  noDamage = false;
  StartUpdateState();
  co_await engine::Seconds{0.4f};
  feedback::Speech(0);
}

engine::Routine PlayerCtrl::UpdateState() {
  // Makes one pass a frame and ends when isLive goes false; setting isLive again does not revive
  // it, that takes a new StartUpdateState.
  while (isLive) {
    // While the action button is held no movement input is read, so PS keeps the value the action
    // gave it instead of falling back to Idle here.
    if (!actBtnTouch) {
      if (joyStick && joyStick->draggingJoy) {
        CloseWindowsOnMove();
        // TouchInput can change Dance to Idle without going through WalkOn, so the cast is stopped
        // before it.
        if (PS == PlayerState::Dance) StopCast();
        TouchInput();
      } else {
        KeyboardInput();
      }
      if (animation) {
        if (PS == PlayerState::Idle) animation->CrossFade(ani.idle_Ani, kFade);
        if (PS == PlayerState::Dance) animation->CrossFade(ani.dance_Ani, kFade);
      }
    } else if (animation) {
      // Eating goes first, whatever item is selected. While fishing is set no clip is requested,
      // so the attack clip does not replace the fishing one.
      if (PS == PlayerState::Eat)
        animation->CrossFade(ani.eat_Ani, kHeldFade);
      else if (!fishing)
        animation->CrossFade(selectItemType == SelectItem::Drill ? ani.drill_Ani : ani.attack_Ani, kHeldFade);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && inventory) inventory->SelectActionSlot(0);
    co_await engine::NextFrame{};
  }
}

void PlayerCtrl::WalkOn() {
  if (controller) controller->SimpleMove(-transform().forward() * speed);
  // Must be tested before PS becomes Walk, or the dance's cast would go on. The walk clip is then
  // requested only on the change to Walk, not every frame.
  if (PS == PlayerState::Dance) StopCast();
  if (PS != PlayerState::Walk) {
    PS = PlayerState::Walk;
    if (animation) animation->CrossFade(ani.walk_Ani, kFade);
  }
}

void PlayerCtrl::KeyboardInput() {
  using engine::Input::GetKey;
  using engine::KeyCode;
  xx = engine::Input::GetAxisRaw("Vertical");
  zz = engine::Input::GetAxisRaw("Horizontal");
  const bool letterHeld = GetKey(KeyCode::A) || GetKey(KeyCode::D) || GetKey(KeyCode::W) || GetKey(KeyCode::S);
  if (PS != PlayerState::ActionSwing && letterHeld) {
    // Opposite keys cancel to zero, which is no direction to face, so the last facing stays. With
    // xx 1 and zz 0 forward becomes (0, 0, 1), and WalkOn moves toward -z.
    if (xx != 0 || zz != 0) {
      lookDirection = {zz, 0, xx};
      transform().SetForward(lookDirection);
    }
    if (!dontMove) {
      WalkOn();
      CloseWindowsOnMove();
    }
  }
  // A dance goes on without input, so it must leave before the next line. Every other state,
  // ActionSwing included, drops to Idle once both axes are zero.
  if (PS == PlayerState::Dance) return;
  if (xx == 0 && zz == 0 && PS != PlayerState::Idle) PS = PlayerState::Idle;
}

void PlayerCtrl::TouchInput() {
  const float sx = joyStick->xx, sy = joyStick->yy;
  if (PS != PlayerState::ActionSwing) {
    if (sx != 0 || sy != 0) {
      lookDirection = {sx, 0, sy};
      transform().SetForward(lookDirection);
    }
    if (!dontMove) WalkOn();
  }
  // Unlike the keys, a centred stick ends a dance as well.
  if (sx == 0 && sy == 0 && PS != PlayerState::Idle) PS = PlayerState::Idle;
}

void PlayerCtrl::RotationToTarget() {
  engine::GameObject* target = targetObj.Get();
  if (!target) return;
  const engine::Vector3 at = target->transform().position(), self = transform().position();
  // The body turns about the vertical only: its forward axis stays horizontal.
  lookDirection = {at.x - self.x, 0, at.z - self.z};
  // A target straight above or below gives no direction, so the facing is kept. Otherwise a player
  // at (0, 0, 0) and a target at (3, 1, 0) give a forward of (-3, 0, 0), which turns the front to
  // +x.
  if (lookDirection.x == 0 && lookDirection.z == 0) return;
  transform().SetForward(-lookDirection);
}

void PlayerCtrl::RenewalPlayerSpeed() {
  GameMngr* game = GameMngr::instance;
  const GameMngr::Zone zone = game ? game->curZone : GameMngr::Zone::Field;
  // Cave speed starts from speed_Innate, not speed_Cur: 5 with shoes of 2 and a factor of 0.5
  // gives 6. In this branch and the next game cannot be null, since a missing manager reads as
  // Field.
  if (zone == GameMngr::Zone::Cave) {
    const float shoes = DV && DV->characterWindow ? DV->characterWindow->GetShoesSpeed() : 0.0f;
    speed = speed_Innate + shoes * game->shoesSpeedPerInCave;
  } else if (zone == GameMngr::Zone::Fever) {
    // The cap holds after the factor: a speed_Cur of 8 times 1.5 would be 12 and becomes 11.
    speed = std::min(speed_Cur * game->speedPerInFever, 11.0f);
  } else {
    speed = speed_Cur;
  }
}

void PlayerCtrl::ForceMovePlayer(const engine::Vector3& pos) {
  transform().SetPosition({pos.x, 0.05f, pos.z});
  transform().SetForward({0, 0, -1});
  feedback::Effect(33, transform().position());
}

void PlayerCtrl::SaveAll() {
  GameMngr* game = GameMngr::instance;
  SaveData* record = game ? game->REFSaveData : nullptr;
  if (!record) return;
  engine::Vector3 position = transform().position();
  // The entry point is stored only when the zone's manager can be reached; otherwise the current
  // position is.
  if (game->curZone == GameMngr::Zone::Fever && DV && DV->feverMngr)
    position = DV->feverMngr->tempEnterPosition;
  else if (game->curZone == GameMngr::Zone::Cave && DV && DV->caveMngr)
    position = DV->caveMngr->tempEnterPosition;
  record->playerPos = position;
  record->hp = hp;
  record->hunger = hunger;
  record->heat = heat;
  record->water = water;
  record->poo = poo;
}

void PlayerCtrl::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  // The saved chestplate is worn again only after this, by the inventory; a saved
  // hp above the bare maximum is its bonus and must survive until then.
  hp = SavedGauge(record->hp, hp_Innate, hp_Innate + SavedChestBonus(*record));
  hunger = SavedGauge(record->hunger, actor.hunger, hunger_Max);
  heat = SavedGauge(record->heat, actor.heat, heat_Max);
  water = SavedGauge(record->water, actor.water, water_Max);
  poo = SavedGauge(record->poo, actor.poo, poo_Max);
}

void PlayerCtrl::HatMeshChange(int hatIndex) {
  if (hatIndex < 0 || !PetHatDatabase::instance) return;
  const Hat* hat = PetHatDatabase::instance->HatAt(hatIndex);
  if (!hat || !hat->hatModel) return;
  engine::GameObject* model =
      engine::Resources::Instantiate(hat->hatModel, engine::Vector3(0.0f), engine::QuaternionIdentity());
  if (!model) return;
  if (DV) DV->hat = model;
  if (engine::MeshFilter* holder = hatMesh.Get()) {
    // The search includes inactive children; a model without a mesh filter falls back on the mesh
    // of the hat's own hatModel.
    const engine::MeshFilter* shown = model->GetComponentInChildren<engine::MeshFilter>(true);
    holder->mesh = shown ? shown->mesh : hat->hatModel->mesh;
    if (auto* renderer = holder->gameObject().GetComponent<engine::MeshRenderer>()) renderer->enabled = true;
    holder->gameObject().SetActive(true);
  }
  // The head shows the mesh; the model itself is only its source.
  model->SetActive(false);
}

void PlayerCtrl::ShowBeardObject(bool grow) {
  if (engine::GameObject* beard = beardObj.Get()) beard->SetActive(grow);
}

void PlayerCtrl::Tint(const engine::Color& color) {
  bodyTint = color;
  // The original colour is each part's own: the face keeps its own colour untinted.
  const bool untinted = color == originColor;
  // Passing originColor undoes a tint, since each part then gets its own mesh's colour back. Any
  // other colour covers body and face alike, and a part without a mesh takes the passed colour in
  // both cases.
  auto paint = [&](engine::MeshRenderer* renderer) {
    if (!renderer) return;
    const auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>();
    renderer->material().color = untinted && filter && filter->mesh ? filter->mesh->color : color;
  };
  if (engine::Transform* model = transform().GetChild(0)) paint(RendererAt(*model, nullptr));
  paint(RendererAt(transform(), "Model/Actor_Face"));
}

void PlayerCtrl::MorningSpeechBubble() {
  // The upper bound is left out of the draw, so 10, the first night line, does not come up in the
  // morning.
  if (SpeechBubble::instance) SpeechBubble::instance->OnSpeechBubble(engine::Random::Range(6, 10));
}

void PlayerCtrl::NightSpeechBubble() {
  if (SpeechBubble::instance) SpeechBubble::instance->OnSpeechBubble(engine::Random::Range(10, 12));
}

}  // namespace dv
