#pragma once
// Places again the cards resting in a tableau column, for when its steps changed: a column grown long
// steps closer, a shorter one opens up again. Cards that have not yet landed there (still flying in or
// already flying away) are left alone; their landing places them.
#include "table/Card.h"

void PlaceRestingCards(const CardViews& cards, int collum);
