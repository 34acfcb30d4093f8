#pragma once
// A record a foundation holder owns whose type a layer above defines (the hero's stat record, combat's): the
// holder names the type only, and the record is made on first use by the factory the defining layer fills from
// its own file as the program starts.

#include <memory>
#include <stdexcept>

template <class T>
class OwnedRecord {
 public:
  static inline std::shared_ptr<T> (*make)() = nullptr;  // filled by the record's own layer

  T& operator*() { return Get(); }
  const T& operator*() const { return Get(); }
  T* operator->() { return &Get(); }
  const T* operator->() const { return &Get(); }

 private:
  T& Get() const {
    if (!record_) {
      if (!make) throw std::logic_error("OwnedRecord: no factory for the record");
      record_ = make();
    }
    return *record_;
  }
  mutable std::shared_ptr<T> record_;  // shared: its deleter is fixed where the type is complete
};
