/*
 * Returns 0 if turning (4, 0) by 90 degrees gives a y of 4.0, using both headers and the library
 * from plain C.
 */
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

int main(void)
{
    const Vector2 turned = Vector2Rotate((Vector2){(float)TextLength("four"), 0}, 90);
    return TextIsEqual(TextFormat("%.1f", turned.y), "4.0") ? 0 : 1;
}
