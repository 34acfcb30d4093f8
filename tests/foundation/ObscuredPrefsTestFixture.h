#pragma once
// A fresh device for save-layer tests: its own store file, a runtime and the monitor on a scene object.
// Devices can be restarted (store reopened, monitor rebuilt) and snapshot as every stored row.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/ObscuredPrefsRestorer.h"

class SaveLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "save-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Log::SetQuiet(true);
    ObscuredPrefsRestorer::isRestorer = false;
    ObscuredPrefsRestorer::fetchUserData = nullptr;
    ObscuredPrefsRestorer::maxKeyLength = 256;
    ObscuredPrefsRestorer::maxValueLength = 1 << 20;
    ObscuredPrefsManager::IsDeletingAccount = false;
    OpenDevice("a");
  }
  void TearDown() override {
    CloseDevice();
    ObscuredPrefsRestorer::isRestorer = false;
    ObscuredPrefsRestorer::fetchUserData = nullptr;
    ObscuredPrefsManager::IsDeletingAccount = false;
    std::filesystem::remove_all(dir_);
  }

  // A device's store, with the monitor created (which loads the layer) unless asked otherwise.
  void OpenDevice(const std::string& name, bool withMonitor = true) {
    CloseDevice();
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / (name + ".db")).string());
    engine::PlayerPrefs::Use(store_.get());
    if (withMonitor) CreateMonitor();
  }
  void CreateMonitor() { monitor_ = engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>(); }
  void CloseDevice() {
    monitor_ = nullptr;
    rt_.reset();
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    rt_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(0.02));
  }
  // Stores that were written to disk come back exactly: the same file opened by a new process.
  void RestartDevice(const std::string& name) { OpenDevice(name); }

  engine::PreferenceStore& store() { return *store_; }

  // Every stored row as kind:value text, the registry row included.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> rows;
    for (const std::string& key : store_->Keys()) {
      switch (*store_->KindOf(key)) {
        case engine::PreferenceKind::Int: rows[key] = "i:" + std::to_string(store_->GetInt(key)); break;
        case engine::PreferenceKind::Float: rows[key] = "f:" + ObscuredPrefsManager::ToValueText(store_->GetFloat(key)); break;
        case engine::PreferenceKind::Bool: rows[key] = std::string("b:") + (store_->GetBool(key) ? "1" : "0"); break;
        case engine::PreferenceKind::String: rows[key] = "s:" + store_->GetString(key); break;
      }
    }
    return rows;
  }

  static std::string RegistryText() { return engine::PlayerPrefs::GetString("AllSavedKeys", "<none>"); }

  static std::vector<std::string> MonitoredKeys() {
    std::vector<std::string> keys;
    for (const PrefEntry& e : ObscuredPrefsMonitor::GetMonitoredPrefs()) keys.push_back(e.key);
    return keys;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Runtime> rt_;
  std::unique_ptr<engine::PreferenceStore> store_;
  ObscuredPrefsMonitor* monitor_ = nullptr;
};
