/*
 * Holds the single RankLists, created on the first call and shared afterwards.
 */
#include "ranking/rank_lists.h"

RankLists& GetRankLists()
{
    static RankLists lists;
    return lists;
}
