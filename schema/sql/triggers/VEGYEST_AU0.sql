-- base
CREATE TRIGGER VEGYEST_AU0 FOR VEGYEST ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
    /* Insert and update share this text: the head's debit and credit totals. */
    UPDATE VEGYESF F SET
        F.TARTOZIK = COALESCE((SELECT SUM(T.FT) FROM VEGYEST T
            WHERE T.THAZID = NEW.THAZID AND T.PARENTID = NEW.PARENTID AND T.TKJEL = 'T'
                AND T.EV = NEW.EV -- since 1031
            ), 0),
        F.KOVETEL = COALESCE((SELECT SUM(T.FT) FROM VEGYEST T
            WHERE T.THAZID = NEW.THAZID AND T.PARENTID = NEW.PARENTID AND T.TKJEL = 'K'
                AND T.EV = NEW.EV -- since 1031
            ), 0)
    WHERE F.THAZID = NEW.THAZID AND F.ID = NEW.PARENTID
        AND F.EV = NEW.EV -- since 1031
    ;
END
