-- base
CREATE TRIGGER VEGYEST_AD0 FOR VEGYEST ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
    /* Before the delete: the head's totals from the items other than this one. */
    UPDATE VEGYESF F SET
        F.TARTOZIK = COALESCE((SELECT SUM(T.FT) FROM VEGYEST T
            WHERE T.THAZID = OLD.THAZID AND T.PARENTID = OLD.PARENTID AND T.TKJEL = 'T'
                AND T.ID <> OLD.ID
                AND T.EV = OLD.EV -- since 1031
            ), 0),
        F.KOVETEL = COALESCE((SELECT SUM(T.FT) FROM VEGYEST T
            WHERE T.THAZID = OLD.THAZID AND T.PARENTID = OLD.PARENTID AND T.TKJEL = 'K'
                AND T.ID <> OLD.ID
                AND T.EV = OLD.EV -- since 1031
            ), 0)
    WHERE F.THAZID = OLD.THAZID AND F.ID = OLD.PARENTID
        AND F.EV = OLD.EV -- since 1031
    ;
END
