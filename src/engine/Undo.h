#pragma once
// One step of the undo history: which cards moved from where to where, and whether a card was turned.
#include <vector>

struct Undo {
    int Index = 0;      // index of the deepest moved card in its source; -1 marks a recycle
    int Collum = 0;     // source column code (11 stock records, 12 the waste)
    int CollumDes = 0;  // destination column code (11: no destination column)
    std::vector<int> ListCard;
    bool IsFlip = false;  // the move uncovered a face-down card that was then turned up

    // The record keeps its own copy of the cards.
    Undo(int index, int collum, int collumdes, const std::vector<int>& value, bool isflip)
        : Index(index), Collum(collum), CollumDes(collumdes), ListCard(value), IsFlip(isflip) {}
    Undo(int index, int collum, int collumdes, int value, bool isflip)
        : Index(index), Collum(collum), CollumDes(collumdes), ListCard{value}, IsFlip(isflip) {}
};
