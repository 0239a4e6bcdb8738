/*
 * Builds, chains and inverts affine transforms, and finds the bounding box of a transformed
 * rectangle. Each function returns a new value and leaves its operands unchanged.
 */
#include "runtime/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime {

Matrix Matrix::fromComponents(double scaleX, double scaleY, double rotationDegrees, double x, double y) {
    double cos = 1;
    double sin = 0;
    // Whole quarter turns stay exact, so that a turned rectangle still lands on whole pixels.
    double turns = rotationDegrees / 90;
    if (std::isfinite(turns) && turns == std::floor(turns)) {
        static constexpr double COS[] = {1, 0, -1, 0};
        static constexpr double SIN[] = {0, 1, 0, -1};
        // fmod is exact, also for turns too large for any integer type.
        const double turnsInCircle = std::fmod(turns, 4.0);
        // fmod keeps the sign of turns, so a negative remainder needs 4 added to index the tables:
        // -90 degrees gives -1, then quarter 3, cosine 0 and sine -1.
        auto quarter = static_cast<int>(turnsInCircle < 0 ? turnsInCircle + 4 : turnsInCircle);
        cos = COS[quarter];
        sin = SIN[quarter];
    } else {
        double radians = rotationDegrees * std::numbers::pi / 180;
        cos = std::cos(radians);
        sin = std::sin(radians);
    }
    // Scaling comes before turning: 90 degrees with scales 2 and 3 gives a 0, b 2, c -3, d 0.
    return {scaleX * cos, scaleX * sin, -scaleY * sin, scaleY * cos, x, y};
}

Rectangle Matrix::transform(const Rectangle& rect) const {
    // All four corners are needed, since a turn or skew can make any of them the outermost.
    Point corners[] = {transform(Point{rect.x, rect.y}), transform(Point{rect.right(), rect.y}),
                       transform(Point{rect.x, rect.bottom()}), transform(Point{rect.right(), rect.bottom()})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

Matrix Matrix::concat(const Matrix& then) const {
    // The second transform also acts on this translation: moving by 10, then scaling by 2, gives
    // tx 20.
    return {then.a * a + then.c * b,        then.b * a + then.d * b,        then.a * c + then.c * d,
            then.b * c + then.d * d,        then.a * tx + then.c * ty + then.tx, then.b * tx + then.d * ty + then.ty};
}

std::optional<Matrix> Matrix::inverted() const {
    double determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
    double ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives scale
    // 0.5 and tx -5.
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

bool Matrix::hasSameLinearPart(const Matrix& other) const {
    return a == other.a && b == other.b && c == other.c && d == other.d;
}

}  // namespace runtime
