#pragma once
// An object identified by one value of an enumeration (a slot of a stat, a row of a type).

template <class E>
class IEnumIdentifiable {
 public:
  virtual ~IEnumIdentifiable() = default;
  virtual E GetEnumType() const = 0;  // the value that identifies this object
};
