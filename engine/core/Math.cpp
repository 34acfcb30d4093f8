/*
 * Holds the larger quaternion and matrix routines. A pose flows from Euler angles or a look
 * direction into a unit quaternion, then through TRS into a column-major matrix that the Multiply
 * functions apply to points. The quaternion routines expect unit input, and the matrices are built
 * on the identity that a default Matrix4x4 starts as. Nothing is shared between calls.
 */
#include "engine/core/Math.h"

namespace engine {

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation order z, x, y.
  float sinx = 2.0f * (w * x - y * z);
  float ex;
  // Rounding can push the sine just past 1, where asin gives NaN, so the pitch is pinned to a
  // quarter turn with the same sign.
  if (std::fabs(sinx) >= 1.0f)
    ex = std::copysign(Mathf::PI / 2, sinx);
  else
    ex = std::asin(sinx);
  float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, so the top of the range folds
    // to 0; -90 becomes 270.
    if (deg >= 359.9999f) deg = 0.0f;
    return deg;
  };
  return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // normalized() returns exact zero for a vector too short to have a direction, which makes this
  // equality test reliable.
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Looking straight along up leaves no sideways axis. With forward and up both (0,1,0), x stands
  // in as right and u becomes (0,0,-1).
  if (r.sqrMagnitude() == 0.0f) r = Vector3::right();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root of the component that is large enough to divide by, so s stays away
  // from zero. A half turn about y has diagonal -1, 1, -1: the third branch gets s = 4 and yields
  // (0,1,0,0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so flipping one when the dot is negative makes the blend take
  // the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  // Nearly equal rotations have sin(th) close to zero, so plain linear weights replace the
  // division; the normalisation below restores unit length.
  if (d > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float th = std::acos(d), s = std::sin(th);
    wa = std::sin((1 - t) * th) / s;
    wb = std::sin(t * th) / s;
  }
  Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
  // moved by t.
  Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
  out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
  out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
  out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
  out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
  return out;
}

// The camera looks down -z and depth maps to -1..1: a point at z = -n divides to -1 and one at z =
// -f to 1. n and f must differ, and aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
  Matrix4x4 out;
  float c = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  // A new matrix is the identity, and its leftover 1 in m[3][3] would spoil the perspective w.
  for (auto& col : out.m)
    for (float& v : col) v = 0;
  out.m[0][0] = c / aspect;
  out.m[1][1] = c;
  out.m[2][2] = -(f + n) / (f - n);
  out.m[2][3] = -1;
  out.m[3][2] = -2 * f * n / (f - n);
  return out;
}

// Column c of the result is this matrix applied to column c of o, so in A * B the transform B acts
// first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
      out.m[c][r] = s;
    }
  return out;
}

Vector4 Matrix4x4::Multiply(Vector4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 v = Multiply({p.x, p.y, p.z, 1});
  // A point with w of exactly 0 has no finite projection; the tiny divisor gives very large
  // coordinates instead of a division by zero.
  float w = v.w != 0 ? v.w : 1e-9f;
  return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  Vector4 v = Multiply({p.x, p.y, p.z, 1});
  return {v.x, v.y, v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  float a = m[0][0], b = m[1][0], c = m[2][0];
  float d = m[0][1], e = m[1][1], f = m[2][1];
  float g = m[0][2], h = m[1][2], i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Matrix4x4 out;
  // A matrix flattened by a zero or very small scale has no usable inverse, so the caller gets the
  // identity.
  if (std::fabs(det) < 1e-12f) return out;
  float inv = 1.0f / det;
  float r00 = A * inv, r01 = -(b * i - c * h) * inv, r02 = (b * f - c * e) * inv;
  float r10 = B * inv, r11 = (a * i - c * g) * inv, r12 = -(a * f - c * d) * inv;
  float r20 = C * inv, r21 = -(a * h - b * g) * inv, r22 = (a * e - b * d) * inv;
  out.m[0][0] = r00; out.m[1][0] = r01; out.m[2][0] = r02;
  out.m[0][1] = r10; out.m[1][1] = r11; out.m[2][1] = r12;
  out.m[0][2] = r20; out.m[1][2] = r21; out.m[2][2] = r22;
  Vector3 t{m[3][0], m[3][1], m[3][2]};
  // The inverse must undo the move after the scale and rotation, hence -(inverse 3x3 * t). Scale 2
  // with translation 4 on x inverts to scale 0.5 with translation -2.
  out.m[3][0] = -(r00 * t.x + r01 * t.y + r02 * t.z);
  out.m[3][1] = -(r10 * t.x + r11 * t.y + r12 * t.z);
  out.m[3][2] = -(r20 * t.x + r21 * t.y + r22 * t.z);
  return out;
}

}  // namespace engine
