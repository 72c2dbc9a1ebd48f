#pragma once
// The short-lived steps of a match-three move: each takes the sprites it needs off the board,
// animates them, reports when its animation is over, and applies its consequence when it is
// deleted (elements back in place, the reaction, the score, the next step). The board runs every
// live action each frame and deletes the finished ones. A sprite an action took is the action's
// until it puts it back, hands it on or deletes it; the cells it emptied stay empty for the refill.
// dt in seconds. Main thread only.

#include <string>
#include <vector>

#include "minigames/directmatch/Grid.h"

namespace zs_directmatch {

class LayoutMatchDirect;
class RenderedMatch2Element;

using SpriteList = std::vector<RenderedMatch2Element*>;

class FieldAction {
public:
    explicit FieldAction(LayoutMatchDirect* board) : board(board) {}
    virtual ~FieldAction() = default;
    FieldAction(const FieldAction&) = delete;
    FieldAction& operator=(const FieldAction&) = delete;

    virtual void update(float dt) = 0;
    virtual bool isFinished() = 0;
    virtual void draw() {}

    LayoutMatchDirect* board;  // not owned
};

// Empties the cell (on the grid, holding a sprite), snaps the sprite to it and appends it.
void takeCell(FieldAction* action, SpriteList& list, const Cell& cell);
// The sprite placed at the cell's centre with its effectors removed.
void snapToCell(LayoutMatchDirect& board, RenderedMatch2Element* sprite, const Cell& cell);
// The reaction of two sprites: reported, results opened and scored, and the next step started.
void reactPair(LayoutMatchDirect* board, RenderedMatch2Element* a, RenderedMatch2Element* b, const Cell& cellA,
               const Cell& cellB);

// A move of two elements: both taken off their cells (the action holds them while it runs),
// stepped and drawn until their animations end. When either cell is empty nothing is taken, both
// pointers stay null and the move is finished at once.
class PairMoveAction : public FieldAction {
public:
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    Cell cellA, cellB;
    RenderedMatch2Element* elementA = nullptr;
    RenderedMatch2Element* elementB = nullptr;

protected:
    PairMoveAction(LayoutMatchDirect* board, const Cell& cellA, const Cell& cellB);
    // Takes both sprites off the grid and snaps them to their cells; false (nothing taken) when a
    // cell is empty.
    bool takePair();
};

// A move whose two elements do not react: both bounce back; "no" at the end.
class UnsuccessfullMatchAction : public PairMoveAction {
public:
    UnsuccessfullMatchAction(LayoutMatchDirect* board, const Cell& cellA, const Cell& cellB);
    ~UnsuccessfullMatchAction() override;
};

// A move whose two elements react: A knocks into B, then the pair reacts from cell B.
class SuccessfullMatchAction : public PairMoveAction {
public:
    SuccessfullMatchAction(LayoutMatchDirect* board, const Cell& cellA, const Cell& cellB);
    ~SuccessfullMatchAction() override;
};

// One result pops in at the cell; its end looks for reacting neighbours.
class SingleReactionResultAction : public FieldAction {
public:
    SingleReactionResultAction(LayoutMatchDirect* board, const std::string& result, const Cell& cell);
    ~SingleReactionResultAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    Cell cell;
    RenderedMatch2Element* element = nullptr;
};

// A result with no reacting neighbour shrinks away.
class NoMatchWithReactionResultAction : public FieldAction {
public:
    NoMatchWithReactionResultAction(LayoutMatchDirect* board, const Cell& cell, RenderedMatch2Element* sprite);
    ~NoMatchWithReactionResultAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    Cell cell;
    RenderedMatch2Element* element;
};

// A result with one reacting neighbour: it knocks, in the order up, right, down, left, into each
// occupied neighbour before that one, then into it, and the two react.
class SingleMatchWithReactionResultAction : public FieldAction {
public:
    SingleMatchWithReactionResultAction(LayoutMatchDirect* board, const Cell& cell, RenderedMatch2Element* sprite,
                                        const Cell& neighbourCell);
    ~SingleMatchWithReactionResultAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;
    void advance();

    Cell cell, neighbourCell;
    RenderedMatch2Element* element;
    RenderedMatch2Element* neighbour = nullptr;
    std::size_t nextDirection = 0;  // index into the board's directions; past the end: none left
};

// A result with several reacting neighbours reacts with all of them at once, from a copy each.
class MultipleMatchWithReactionResultAction : public FieldAction {
public:
    MultipleMatchWithReactionResultAction(LayoutMatchDirect* board, const Cell& cell, RenderedMatch2Element* sprite,
                                          const std::vector<Cell>& cells);
    ~MultipleMatchWithReactionResultAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    Cell cell;
    std::vector<Cell> neighbourCells;
    SpriteList copies;
    SpriteList neighbours;
};

// Two results clear the line (row or column) through the pair.
class DoubleReactionResultAction : public FieldAction {
public:
    DoubleReactionResultAction(LayoutMatchDirect* board, const std::string& result1, const std::string& result2,
                               const Cell& cellA, const Cell& cellB);
    ~DoubleReactionResultAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    Cell cell;
    RenderedMatch2Element* result1 = nullptr;
    RenderedMatch2Element* result2 = nullptr;
    SpriteList firstSide, secondSide;
};

// Three results clear the row and the column through cell B.
class TripleReactionResultAction : public FieldAction {
public:
    TripleReactionResultAction(LayoutMatchDirect* board, const std::string& result1, const std::string& result2,
                               const std::string& result3, const Cell& cellA, const Cell& cellB);
    ~TripleReactionResultAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    Cell cell;
    RenderedMatch2Element* result1 = nullptr;
    RenderedMatch2Element* result2 = nullptr;
    RenderedMatch2Element* result3 = nullptr;
    SpriteList rowBefore, rowAfter, columnBefore, columnAfter;
};

// The whole board explodes from the bottom-left corner; falling elements vanish.
class ShuffleFieldAction : public FieldAction {
public:
    explicit ShuffleFieldAction(LayoutMatchDirect* board);
    ~ShuffleFieldAction() override;
    void update(float dt) override;
    bool isFinished() override;
    void draw() override;

    SpriteList swept;
};

// When no move is left: the board is cleared for a new fill.
class ShuffleClearFieldAction : public ShuffleFieldAction {
public:
    using ShuffleFieldAction::ShuffleFieldAction;
};

// When the level's target is reached: the board is cleared and the level goes up at the end.
class ShuffleLevelCompleteFieldAction : public ShuffleFieldAction {
public:
    using ShuffleFieldAction::ShuffleFieldAction;
    ~ShuffleLevelCompleteFieldAction() override;
};

}  // namespace zs_directmatch
